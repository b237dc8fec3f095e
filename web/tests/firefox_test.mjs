// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a second browser: Debian's firefox-esr takes a headless
// screenshot of it (playwright-core cannot drive that Firefox), and the
// picture must show the table: its green cloth and the balls' colours.
// Exits 77 (skipped) where firefox-esr is not installed.
//   node firefox_test.mjs BUILD_WEB_DIR
import { execFile } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { promisify } from 'node:util';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { obsluhuj } from './server.mjs';

const require = createRequire(fileURLToPath(new URL('../package.json', import.meta.url)));
const { chromium } = require('playwright-core');

const kFirefox = '/usr/bin/firefox-esr';
if (!existsSync(kFirefox)) {
  console.log(`skipped: no ${kFirefox}`);
  process.exit(77);
}
const [webDir] = process.argv.slice(2);
const { adresa, zastav } = await obsluhuj(webDir);
const adresar = mkdtempSync(join(tmpdir(), 'trefomat-firefox-'));
const snimek = join(adresar, 'stranka.png');
let chyb = 0;
try {
  // A profile of its own: no first-run pages, no other Firefox disturbed.
  // --profile takes a directory that exists.
  mkdirSync(join(adresar, 'profil'));
  await promisify(execFile)(kFirefox, ['--headless', '--no-remote', '--profile', join(adresar, 'profil'),
    '--window-size', '1280,900', '--screenshot', snimek, `${adresa}?lang=cs`],
  { timeout: 120000 });
  // Chromium reads the picture's pixels: the table's top half (the canvas
  // starts at 8 px and is 632 px high at this width).
  const prohlizec = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true, args: ['--no-sandbox'] });
  try {
    const stranka = await prohlizec.newPage();
    const png = readFileSync(snimek).toString('base64');
    const pocty = await stranka.evaluate(async (data) => {
      const obrazek = new Image();
      obrazek.src = `data:image/png;base64,${data}`;
      await obrazek.decode();
      const c = new OffscreenCanvas(obrazek.width, obrazek.height);
      const k = c.getContext('2d');
      k.drawImage(obrazek, 0, 0);
      const d = k.getImageData(8, 8, Math.min(1264, obrazek.width - 8), 600).data;
      const n = { zelena: 0, modra: 0, cervena: 0, vse: d.length / 4, sirka: obrazek.width };
      for (let i = 0; i < d.length; i += 4) {
        if (d[i] === 0 && d[i + 1] === 255 && d[i + 2] === 0) ++n.zelena;
        if (d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 255) ++n.modra;
        if (d[i] === 255 && d[i + 1] === 0 && d[i + 2] === 0) ++n.cervena;
      }
      return n;
    }, png);
    const over = (podminka, zprava) => {
      console.log(`${podminka ? 'ok' : 'FAIL'}: ${zprava}`);
      if (!podminka) ++chyb;
    };
    over(pocty.zelena > pocty.vse / 2, `firefox-esr's screenshot shows the cloth (${pocty.zelena} of ${pocty.vse} pixels green)`);
    over(pocty.modra > 1000 && pocty.cervena > 1000, `and the balls (${pocty.modra} blue, ${pocty.cervena} red pixels)`);
  } finally {
    await prohlizec.close();
  }
} finally {
  zastav();
  rmSync(adresar, { recursive: true, force: true });
}
if (chyb) process.exit(1);
