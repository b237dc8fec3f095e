// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a real browser: Debian's chromium driven by playwright-core
// (no browser download), the page served from this process on localhost.
//   node page_test.mjs TREFOMAT_BATCH BUILD_WEB_DIR [SCREENSHOT.png]
import { execFile } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { promisify } from 'node:util';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';
import { obsluhuj } from './server.mjs';

const require = createRequire(fileURLToPath(new URL('../package.json', import.meta.url)));
const { chromium } = require('playwright-core');

const [batch, webDir, snimek] = process.argv.slice(2);
const { adresa, zastav } = await obsluhuj(webDir);

let chyb = 0;
function over(podminka, zprava) {
  if (!podminka) {
    console.error(`FAIL: ${zprava}`);
    ++chyb;
  } else {
    console.log(`ok: ${zprava}`);
  }
}

const prohlizec = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox'] });
const kontext = await prohlizec.newContext({ locale: 'cs-CZ', viewport: { width: 1280, height: 900 },
  deviceScaleFactor: 1, acceptDownloads: true });
const stranka = await kontext.newPage();
const chybyKonzole = [];
const venku = [];
stranka.on('console', (z) => { if (z.type() === 'error') chybyKonzole.push(z.text()); });
stranka.on('pageerror', (e) => chybyKonzole.push(String(e)));
stranka.on('request', (r) => { if (!r.url().startsWith(adresa) && !r.url().startsWith('blob:') && !r.url().startsWith('data:')) venku.push(r.url()); });

const obraz = () => stranka.evaluate(() => document.getElementById('stul').toDataURL());
const snimekStolu = async () => {
  await stranka.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  return obraz();
};
const text = (id) => stranka.locator(`#${id}`).textContent();
const bezi = () => stranka.evaluate(() => document.getElementById('startStop').getAttribute('aria-pressed') === 'true');

try {
  await stranka.goto(adresa);
  await stranka.waitForSelector('body[data-pripraveno="1"]', { timeout: 10000 });
  const prvni = await snimekStolu();
  over((await text('startStop')) === 'Start' && (await text('znovu')) === 'Znovu', 'Czech captions under a Czech browser');

  // Space runs the table.
  await stranka.locator('#stul').focus();
  await stranka.keyboard.press('Space');
  await stranka.waitForTimeout(400);
  await stranka.keyboard.press('Space');
  const poBehu = await snimekStolu();
  over(poBehu !== prvni, 'Space runs the table: the canvas changes');
  over(!(await bezi()), 'Space again stops it');

  // R brings the first picture back.
  await stranka.keyboard.press('r');
  over((await snimekStolu()) === prvni, 'R brings back a canvas identical to the first');

  // The right arrow steps to the next collision while the run stands.
  await stranka.keyboard.press('ArrowRight');
  over((await text('cas')) !== 'Čas: 0' && (await snimekStolu()) !== prvni && !(await bezi()),
    `the right arrow makes one step: "${await text('cas')}"`);
  await stranka.keyboard.press('r');

  // A refused offset shows why and starts nothing.
  await stranka.fill('#posunX', '500');
  await stranka.press('#posunX', 'Enter');
  const zprava = await text('zpravaPosunu');
  over(await stranka.locator('#zpravaPosunu').isVisible() && zprava.includes('mimo stůl'),
    `a refused offset shows its reason: "${zprava}"`);
  await stranka.press('#posunX', 'Space');
  over(!(await bezi()) && (await text('cas')) === 'Čas: 0', 'typing in the field starts nothing');

  // Enter applies an offset and leaves the field: R and Space reach the table.
  await stranka.fill('#posunX', '0,1');
  await stranka.fill('#posunY', '0,001');
  await stranka.press('#posunY', 'Enter');
  await stranka.keyboard.press('r');
  await stranka.keyboard.press('Space');
  await stranka.waitForTimeout(150);
  await stranka.keyboard.press('Space');
  over((await stranka.inputValue('#posunY')) === '0,001' && (await stranka.inputValue('#posunX')) === '0,1',
    'R and Space after Enter do not land in the field');
  over((await text('posunStolu')).includes('napříč 0,001'), 'Enter applied the offset');

  // The lesson's preset at 20x parts where the lesson says.
  await stranka.getByRole('button', { name: '0,001 napříč' }).click();
  for (let i = 0; i < 4; ++i) await stranka.click('#rychleji');
  over((await text('rychlost')) === '20x', 'speed up to 20x');
  await stranka.click('#startStop');
  await stranka.waitForFunction(() => document.getElementById('rozchod').textContent !== '', null, { timeout: 15000 });
  over((await text('rozchod')) === 'rozešly se v čase 1141', `the 0.001-across preset: "${await text('rozchod')}"`);
  await stranka.waitForFunction(() => !document.getElementById('rust').textContent.includes('nezačal'), null, { timeout: 15000 });
  await stranka.click('#startStop');

  // The chart draws: dark pixels of the curve on its canvas.
  const tmavych = await stranka.evaluate(() => {
    // Inside the plot area only, where the axes' labels are not.
    const c = document.querySelector('#plochaGrafu canvas');
    const o = document.querySelector('#plochaGrafu .u-over');
    const k = c.width / c.clientWidth;
    const d = c.getContext('2d').getImageData(o.offsetLeft * k, o.offsetTop * k, o.offsetWidth * k,
      o.offsetHeight * k).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) if (d[i + 3] > 0 && d[i] < 60 && d[i + 1] < 60 && d[i + 2] < 60) ++n;
    return n;
  });
  over(tmavych > 200, `the chart draws (${tmavych} dark pixels), "${await text('rust')}"`);

  // The saved log is the desktop's, byte for byte: the run made
  // (time - 1) / 10 ticks after its press at time 0.
  const cas = Number((await text('cas')).replace('Čas: ', '').replace(',', '.'));
  const tiku = Math.round((cas - 1) / 10);
  const [stazeni] = await Promise.all([stranka.waitForEvent('download'), stranka.click('#ulozLog')]);
  const ulozeny = readFileSync(await stazeni.path());
  const { stdout } = await promisify(execFile)(batch, ['run', '--ticks', String(tiku), '--offset-x', '0', '--offset-y', '0.001',
    '--separator', ','], { encoding: 'buffer', maxBuffer: 1 << 30 });
  over(ulozeny.equals(stdout), `the saved log (${tiku} ticks, ${ulozeny.length} bytes) equals trefomat-batch run's`);

  // Full screen.
  await stranka.click('#celaObrazovka');
  await stranka.waitForFunction(() => document.fullscreenElement?.id === 'plocha', null, { timeout: 5000 });
  over(true, 'full screen shows the table');
  await stranka.evaluate(() => document.exitFullscreen());

  // English for any other language.
  const anglicky = await prohlizec.newContext({ locale: 'en-GB' });
  const s2 = await anglicky.newPage();
  await s2.goto(adresa);
  await s2.waitForSelector('body[data-pripraveno="1"]');
  over((await s2.locator('#znovu').textContent()) === 'Again', 'English captions under another language');
  await anglicky.close();

  if (snimek) {
    await stranka.click('#znovu');
    await stranka.getByRole('button', { name: '0,1 podél' }).click();
    await stranka.click('#startStop');
    await stranka.waitForFunction(() => document.getElementById('cas').textContent.replace(/\D/g, '') >= 2801, null, { timeout: 30000 });
    await stranka.click('#startStop');
    await stranka.screenshot({ path: snimek, fullPage: true });
  }
  over(chybyKonzole.length === 0, `no console error ${JSON.stringify(chybyKonzole)}`);
  over(venku.length === 0, `no request leaves localhost ${JSON.stringify(venku)}`);
} finally {
  await prohlizec.close();
  zastav();
}
if (chyb) process.exit(1);
