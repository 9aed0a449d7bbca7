// Packs the assets folder into one file the page fetches whole and the program reads in place,
// rather than a file system made of hundreds of files at every start:
//   "KVPACK1\n", the index's length in bytes as a decimal line, the index, then the files' bytes
//   one after another in the index's order. The index has a line per file:
//   SIZE FNV1A32 PATH   (the size in bytes, the checksum in hex, the path under the folder)
// The program's reader is platform/files/PackedFileSystem.
//   node pack.mjs ASSETS_DIR OUT_FILE
import {readdirSync, readFileSync, renameSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const [assets, out] = process.argv.slice(2);
if (!assets || !out) {
  console.error('usage: node pack.mjs ASSETS_DIR OUT_FILE');
  process.exit(2);
}

function fnv1a(bytes) {
  let hash = 0x811c9dc5;
  for (const byte of bytes) hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
  return hash;
}

const files = [];
const walk = (folder, prefix) => {
  const entries = readdirSync(folder, {withFileTypes: true})
    .sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  for (const entry of entries) {
    const path = prefix + entry.name;
    if (entry.isDirectory()) {
      walk(join(folder, entry.name), path + '/');
    } else if (entry.isFile()) {
      if (/[\n\r]/.test(path) || path.startsWith(' ')) {
        console.error(`pack.mjs: ${path}: a name the index cannot hold`);
        process.exit(1);
      }
      files.push({path, bytes: readFileSync(join(folder, entry.name))});
    }
  }
};
walk(assets, '');

const index = Buffer.from(files.map((f) =>
  `${f.bytes.length} ${fnv1a(f.bytes).toString(16).padStart(8, '0')} ${f.path}\n`).join(''));
const head = Buffer.from(`KVPACK1\n${index.length}\n`);
const packed = Buffer.concat([head, index, ...files.map((f) => f.bytes)]);
// Whole or not at all: a build stopped half-way leaves no short package behind.
writeFileSync(out + '.partial', packed);
renameSync(out + '.partial', out);
console.log(`assets: ${files.length} files, ${packed.length} bytes`);
