// Writes the page's fonts: DejaVu Sans and its bold cut down (with fonttools' pyftsubset) to the
// characters the game can show: every printable ASCII character, for the texts it makes as it
// runs (scores, clocks, names), and every other character in its content and code. Fails when a
// character the game uses is in the full font but would be missing from the page's.
//   node fonts.mjs FONTS_DIR PAGE_DIR SOURCE_DIR...
import {execFileSync} from 'node:child_process';
import {mkdirSync, readdirSync, readFileSync, statSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';

const [fonts, page, ...sources] = process.argv.slice(2);
if (!fonts || !page || sources.length === 0) {
  console.error('usage: node fonts.mjs FONTS_DIR PAGE_DIR SOURCE_DIR...');
  process.exit(2);
}

const codes = new Set();
for (let c = 0x20; c <= 0x7e; c++) codes.add(c);
const walk = (path) => {
  if (statSync(path).isDirectory()) {
    for (const name of readdirSync(path)) walk(join(path, name));
  } else if (/\.(json|cpp|h)$/.test(path)) {
    for (const ch of readFileSync(path, 'utf8')) {
      const code = ch.codePointAt(0);
      if (code > 0x7e || (code >= 0x20 && code < 0x7f)) codes.add(code);
    }
  }
};
for (const source of sources) walk(source);
codes.delete(0x7f);
const unicodes = [...codes].sort((a, b) => a - b).map((c) => c.toString(16).padStart(4, '0'));

mkdirSync(join(page, 'fonts'), {recursive: true});
const list = join(page, '..', 'font-characters.txt');  // beside the page, not in it
writeFileSync(list, unicodes.join('\n') + '\n');
// Which of the characters a font has, as the hexadecimal codes of unicodes.
// Debian's Python, which has Debian's fonttools (another python3 may come first on the path).
const covered = (font) => execFileSync('/usr/bin/python3', ['-c', `
import sys
from fontTools.ttLib import TTFont
cmap = TTFont(sys.argv[1]).getBestCmap()
print(' '.join(code for code in sys.argv[2:] if int(code, 16) in cmap))
`, font, ...unicodes], {encoding: 'utf8'}).trim().split(' ').filter(Boolean);

for (const name of ['DejaVuSans.ttf', 'DejaVuSans-Bold.ttf']) {
  const full = join(fonts, name);
  const cut = join(page, 'fonts', name);
  // No hinting: phones' browsers draw without it, and it is most of each font.
  execFileSync('pyftsubset', [full, `--unicodes-file=${list}`, `--output-file=${cut}`,
                              '--no-hinting', '--layout-features=*', '--drop-tables+=FFTM'],
               {stdio: 'inherit'});
  const lost = covered(full).filter((code) => !covered(cut).includes(code));
  if (lost.length > 0) {
    console.error(`fonts.mjs: ${name} lost characters the game uses: ${lost.join(' ')}`);
    process.exit(1);
  }
  const missing = unicodes.filter((code) => !covered(full).includes(code));
  if (missing.length > 0) console.log(`fonts: ${name} has no U+${missing.join(', U+')}`);
}
console.log(`fonts: ${unicodes.length} characters`);
