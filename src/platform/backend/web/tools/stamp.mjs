// After a build: writes the offline cache's list of files with a version taken from their
// contents.
//   node stamp.mjs PAGE_DIR
import {createHash} from 'node:crypto';
import {readFileSync, readdirSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const [page] = process.argv.slice(2);
if (!page) {
  console.error('usage: node stamp.mjs PAGE_DIR');
  process.exit(2);
}

const files = [];
const walk = (folder, prefix) => {
  for (const entry of readdirSync(folder, {withFileTypes: true}).sort((a, b) => a.name < b.name ? -1 : 1)) {
    if (entry.isDirectory()) walk(join(folder, entry.name), prefix + entry.name + '/');
    else if (entry.name !== 'sw.js' && !entry.name.endsWith('.gz')) files.push(prefix + entry.name);
  }
};
walk(page, '');
const hash = createHash('sha256');
for (const file of files) hash.update(file).update(readFileSync(join(page, file)));
const version = hash.digest('hex').slice(0, 16);
const template = readFileSync(join(page, 'sw.js'), 'utf8');
const list = JSON.stringify(['./', ...files]);
const stamped = template.includes('__KICKVALE_VERSION__')
  ? template.replace('__KICKVALE_VERSION__', version).replace('__KICKVALE_FILES__', list)
  : template.replace(/const VERSION = '[^']*';/, `const VERSION = '${version}';`)
            .replace(/const FILES = .*;/, `const FILES = ${list};`);
writeFileSync(join(page, 'sw.js'), stamped);
console.log(`page: ${files.length} files, version ${version}`);
