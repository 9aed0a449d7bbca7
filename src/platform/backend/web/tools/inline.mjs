// After a build: the page's loader goes into index.html itself, so it runs as the page is read
// rather than once a second request has come back (it starts the fonts, the saved game and the
// module's compilation).
//   node inline.mjs PAGE_DIR
import {existsSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const [page] = process.argv.slice(2);
if (!page) {
  console.error('usage: node inline.mjs PAGE_DIR');
  process.exit(2);
}

const tag = '<script src="loader.js"></script>';
const html = join(page, 'index.html');
const loader = join(page, 'loader.js');
const text = readFileSync(html, 'utf8');
if (text.includes(tag)) {
  const script = readFileSync(loader, 'utf8');
  if (/<\/script/i.test(script)) {
    console.error('inline.mjs: loader.js holds "</script", which would end the page\'s script');
    process.exit(1);
  }
  writeFileSync(html, text.replace(tag, () => `<script>\n${script}</script>`));
}
if (existsSync(loader)) rmSync(loader);
