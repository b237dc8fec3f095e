// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a real browser: Debian's chromium driven by playwright-core
// (no browser download), the page served from this process on localhost.
//   node page_test.mjs TREFOMAT_BATCH BUILD_WEB_DIR [SCREENSHOT.png]
import { execFile } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { promisify } from 'node:util';
import { createRequire } from 'node:module';
import { fileURLToPath, pathToFileURL } from 'node:url';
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
// Each page of this context starts with no choices remembered.
await kontext.addInitScript(() => localStorage.clear());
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
// A field's text as a message names it: quoted, control characters escaped,
// a long one cut short.
const ukazka = (t) => JSON.stringify(t.length > 20 ? `${t.slice(0, 20)}…` : t);
const bezi = () => stranka.evaluate(() => document.getElementById('startStop').getAttribute('aria-pressed') === 'true');

// A fresh page of the Czech context, its table focused so that keys reach it.
async function cerstva() {
  const s = await kontext.newPage();
  s.on('pageerror', (e) => chybyKonzole.push(String(e)));
  await s.goto(adresa);
  await s.waitForSelector('body[data-pripraveno="1"]', { timeout: 10000 });
  await s.locator('#stul').focus();
  return s;
}
// The page's fastest speed, by its + key.
async function nejrychleji(s) {
  while (!(await s.locator('#rychleji').isDisabled())) await s.keyboard.press('+');
}
// Presses the keys on the table as soon as the time shown passes mez, before
// the next interval ticks on: the page itself watches the time, so where the
// presses land does not depend on how fast this process polls. Resolves to
// the time they were pressed at.
function stiskniPoCase(s, mez, klavesy) {
  return s.evaluate(([mez, klavesy]) => new Promise((hotovo) => {
    const cas = document.getElementById('cas');
    const cislo = () => Number(cas.textContent.replace(/[^0-9,.]/g, '').replace(',', '.'));
    const pozorovatel = new MutationObserver(() => {
      if (!(cislo() > mez)) return;
      pozorovatel.disconnect();
      const t = cislo();
      const stul = document.getElementById('stul');
      for (const key of klavesy) stul.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
      hotovo(t);
    });
    pozorovatel.observe(cas, { childList: true, characterData: true, subtree: true });
  }), [mez, klavesy]);
}
// Runs until the games part; the parting as the page shows it.
async function rozchodNa(s) {
  await s.waitForFunction(() => document.getElementById('rozchod').textContent !== '', null, { timeout: 20000 });
  return s.locator('#rozchod').textContent();
}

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

  // A refused offset is worded for the page, naming its fields by their
  // captions, and marks only the field at fault: both for ball 4.
  const kVady = [
    ['a', '0', ['posunX'], 'Posun koule 3 podél (x) není desetinné číslo, jako 0,001 nebo 1e-4.'],
    ['0', 'a', ['posunY'], 'Posun koule 3 napříč (y) není desetinné číslo, jako 0,001 nebo 1e-4.'],
    ['500', '0', ['posunX'], 'Posun koule 3 podél (x) ji dá mimo stůl: její střed musí ležet v x 16 až 184.'],
    ['0', '500', ['posunY'], 'Posun koule 3 napříč (y) ji dá mimo stůl: její střed musí ležet v y 16 až 84.'],
    ['100', '10', ['posunX', 'posunY'],
      'Posun koule 3 podél (x) a napříč (y) ji dá do koule 4: jejich středy musí být aspoň 32 od sebe.'],
    // Beyond long double in the batch tool's sense; a zero byte or anything
    // else after a number makes no decimal of it.
    ['1e-4950', '0', ['posunX'],
      'Posun koule 3 podél (x) je příliš malý, než aby se dal vyjádřit: nejmenší je asi 3,4e-4932.'],
    ['0', '9'.repeat(30000), ['posunY'], 'Posun koule 3 napříč (y) je příliš velký, než aby se dal vyjádřit.'],
    ['0,1\u0000', '0', ['posunX'], 'Posun koule 3 podél (x) není desetinné číslo, jako 0,001 nebo 1e-4.'],
    ['0', '0,1\u0000 5', ['posunY'], 'Posun koule 3 napříč (y) není desetinné číslo, jako 0,001 nebo 1e-4.'],
    [`0,${'0'.repeat(9999)}1`, '0', ['posunX'],
      'Posun koule 3 podél (x) je příliš malý, než aby se dal vyjádřit: nejmenší je asi 3,4e-4932.'],
    ['0', '9'.repeat(10000), ['posunY'], 'Posun koule 3 napříč (y) je příliš velký, než aby se dal vyjádřit.'],
    ['0,1', '0', [], ''],
  ];
  for (const [x, y, vadna, ocekavana] of kVady) {
    await stranka.fill('#posunX', x);
    await stranka.fill('#posunY', y);
    await stranka.press('#posunY', 'Enter');
    const zobrazena = await stranka.locator('#zpravaPosunu').isVisible() ? await text('zpravaPosunu') : '';
    over(zobrazena === ocekavana, `offset ${ukazka(x)} ${ukazka(y)}: "${zobrazena}"`);
    for (const id of ['posunX', 'posunY']) {
      const oznaceno = await stranka.evaluate((i) => {
        const pole = document.getElementById(i);
        return { aria: pole.getAttribute('aria-invalid'), ramecek: getComputedStyle(pole).borderTopColor };
      }, id);
      const vadne = vadna.includes(id);
      over(oznaceno.aria === String(vadne) && (oznaceno.ramecek === 'rgb(139, 0, 0)') === vadne,
        `offset ${ukazka(x)} ${ukazka(y)}: ${id} ${vadne ? 'marked' : 'not marked'} (${JSON.stringify(oznaceno)})`);
    }
  }

  // What the table holds of an offset that float rounds away or cannot
  // resolve on the table, and why: a typed 1e-50 never stands beside a
  // distance of 0 unexplained.
  for (const [x, y, ocekavany] of [
    ['1e-50', '0', 'Na stole posun podél 0 (1e-50 se ve float ztratí zaokrouhlením), napříč 0'],
    ['-1E-400', '0', 'Na stole posun podél 0 (-1e-400 se ve float ztratí zaokrouhlením), napříč 0'],
    ['0', '3e-6', 'Na stole posun podél 0, napříč 3,814697265625e-6 (3e-6 je pod rozlišením floatu na stole)'],
    ['0,1', '-0,001', 'Na stole posun podél 0,1, napříč -0,001'],
    // Spaces around, as a pasted number brings, do not count.
    [' 0,2 ', '\t-0,002 ', 'Na stole posun podél 0,2, napříč -0,002'],
    // Far below float, and a value of 10 000 digits, cut on its line.
    ['0', '1e-1000', 'Na stole posun podél 0, napříč 0 (1e-1000 se ve float ztratí zaokrouhlením)'],
    ['5e-324', '0', 'Na stole posun podél 0 (5e-324 se ve float ztratí zaokrouhlením), napříč 0'],
    [`0,${'1'.repeat(10000)}`, '0', `Na stole posun podél 0,${'1'.repeat(21)}…, napříč 0`],
  ]) {
    await stranka.fill('#posunX', x);
    await stranka.fill('#posunY', y);
    await stranka.press('#posunY', 'Enter');
    over((await text('posunStolu')) === ocekavany, `the table's offset for ${x} ${y}: "${await text('posunStolu')}"`);
    if (x === '1e-50') {
      await stranka.keyboard.press('ArrowRight');
      over((await text('vzdalenost')) === 'Vzdálenost: 0', `1e-50 leaves the games together: "${await text('vzdalenost')}"`);
      await stranka.keyboard.press('r');
    }
  }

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
  await stranka.getByRole('button', { name: '2. krok lekce: podél 0, napříč 0,001' }).click();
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
  await stranka.waitForFunction(() => document.fullscreenElement?.id === 'stranka', null, { timeout: 5000 });
  over(true, 'full screen shows the table');
  await stranka.evaluate(() => document.exitFullscreen());

  // English for any other language, the offsets' refusals too.
  const anglicky = await prohlizec.newContext({ locale: 'en-GB' });
  const s2 = await anglicky.newPage();
  await s2.goto(adresa);
  await s2.waitForSelector('body[data-pripraveno="1"]');
  over((await s2.locator('#znovu').textContent()) === 'Again', 'English captions under another language');
  for (const [x, y, ocekavana] of [
    ['0', '0,1', 'Offset of ball 3 across (y) is not a decimal such as 0.001 or 1e-4.'],
    ['-90', '0', 'Offset of ball 3 along (x) puts it off the table: its centre must lie within x 16 to 184.'],
    ['100', '10', 'Offset of ball 3 along (x) and across (y) puts it into ball 4: their centres must be at least 32 apart.'],
    ['1e-4950', '0', 'Offset of ball 3 along (x) is too small to be represented: the smallest is about 3.4e-4932.'],
    ['9'.repeat(30000), '0', 'Offset of ball 3 along (x) is too large to be represented.'],
  ]) {
    await s2.fill('#posunX', x);
    await s2.fill('#posunY', y);
    await s2.press('#posunX', 'Enter');
    const zobrazena = await s2.locator('#zpravaPosunu').textContent();
    over(zobrazena === ocekavana, `English offset ${ukazka(x)} ${ukazka(y)}: "${zobrazena}"`);
  }
  await s2.fill('#posunX', '1e-50');
  await s2.fill('#posunY', '0');
  await s2.press('#posunX', 'Enter');
  over((await s2.locator('#posunStolu').textContent()) === 'On the table: offset along 0 (1e-50 is lost to rounding in float), across 0',
    `English: the table's offset for 1e-50: "${await s2.locator('#posunStolu').textContent()}"`);
  await anglicky.close();

  // → makes one tick of 10 time units, as the table view's does: the first
  // after a start over sets the target to 1 and ticks to 11.
  for (const [jak, stiskni] of [['the right arrow', (s) => s.keyboard.press('ArrowRight')],
    ['the Step button', (s) => s.click('#krok')]]) {
    const s = await cerstva();
    await stiskni(s);
    over((await s.locator('#cas').textContent()) === 'Čas: 11', `${jak} from the start: "${await s.locator('#cas').textContent()}"`);
    await stiskni(s);
    over((await s.locator('#cas').textContent()) === 'Čas: 21', `${jak} once more: "${await s.locator('#cas').textContent()}"`);
    await s.close();
  }

  // A pause, → and Space leave the ticks where an unbroken run has them:
  // the lesson's 0.1-along offset parts at 2151 however it was driven.
  {
    const s = await cerstva();
    await nejrychleji(s);
    await s.keyboard.press('Space');
    const pauza = await stiskniPoCase(s, 491, [' ', ' ']);
    over(pauza < 2151, `paused and resumed at time ${pauza}, before the parting`);
    over(await rozchodNa(s) === 'rozešly se v čase 2151',
      `paused once: "${await s.locator('#rozchod').textContent()}"`);
    await s.close();
  }
  {
    const s = await cerstva();
    await nejrychleji(s);
    for (let i = 0; i < 5; ++i) await s.keyboard.press('ArrowRight');
    const poKrocich = await s.locator('#cas').textContent();
    await s.keyboard.press('Space');
    over(await rozchodNa(s) === 'rozešly se v čase 2151',
      `five steps (${poKrocich}), then run: "${await s.locator('#rozchod').textContent()}"`);
    await s.close();
  }

  // Obrátit čas after 100 steps (time 1001) brings both games back, each
  // within 0.01, and stops the run at 2002; after 500 steps (5001) float has
  // lost the way back. Meanwhile a countdown, and outlines of the start on
  // the table.
  for (const [kroku, ocekavana] of [
    [100, 'Zpátky v čase 2002: 1. hra se vrátila na 0,00888, 2. hra se vrátila na 0,00225'],
    [500, 'Zpátky v čase 10002: 1. hra minula start o 45,4, 2. hra minula start o 147'],
  ]) {
    const s = await cerstva();
    for (let i = 0; i < kroku; ++i) await s.keyboard.press('ArrowRight');
    over(await s.locator('#ozvena').isHidden(), `no echo readout before the reversal (${kroku} steps)`);
    const pred = await s.evaluate(() => document.getElementById('stul').toDataURL());
    await s.keyboard.press('v');
    over((await s.locator('#odpocet').textContent()) === `návrat za ${10 * kroku + 1}` && await s.locator('#ozvena').isVisible(),
      `the countdown after V at ${10 * kroku + 1}: "${await s.locator('#odpocet').textContent()}"`);
    await s.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    over((await s.evaluate(() => document.getElementById('stul').toDataURL())) !== pred, 'the start outlined on the table');
    await nejrychleji(s);
    await s.keyboard.press('Space');
    await s.waitForFunction(() => document.getElementById('navrat').textContent !== '', null, { timeout: 30000 });
    const zprava = await s.locator('#navrat').textContent();
    over(zprava === ocekavana, `the return after ${kroku} steps: "${zprava}"`);
    over(!(await s.evaluate(() => document.getElementById('startStop').getAttribute('aria-pressed') === 'true'))
      && (await s.locator('#cas').textContent()) === `Čas: ${20 * kroku + 2}` && (await s.locator('#odpocet').textContent()) === '',
    `the run stopped at the return: "${await s.locator('#cas').textContent()}"`);
    await s.keyboard.press('r');
    over(await s.locator('#ozvena').isHidden(), 'R clears the echo readout');
    await s.close();
  }

  // Reversals no run went into: at time 0, twice at once, held down, in a
  // pause, right after R; none throws, each time-0 one is back at once.
  {
    const s = await cerstva();
    await s.keyboard.press('v');
    over((await s.locator('#navrat').textContent()) === 'Zpátky v čase 0: 1. hra se vrátila na 0, 2. hra se vrátila na 0',
      `V at time 0: "${await s.locator('#navrat').textContent()}"`);
    await s.keyboard.press('Space');
    await s.waitForTimeout(200);
    for (let i = 0; i < 7; ++i) await s.keyboard.press('Backspace');
    await s.keyboard.down('v');
    await s.keyboard.down('v');
    await s.keyboard.up('v');
    await s.keyboard.press('Space');
    await s.keyboard.press('v');
    await s.keyboard.press('r');
    await s.keyboard.press('v');
    await s.getByRole('button', { name: 'Obrátit čas' }).click();
    over((await s.locator('#cas').textContent()) === 'Čas: 0' && (await s.locator('#navrat').textContent()).startsWith('Zpátky v čase 0:'),
      `reversals right after R: "${await s.locator('#navrat').textContent()}"`);
    await s.close();
  }

  // In English, and at a phone's size, where the readout wraps inside the
  // page.
  {
    const telefon = await prohlizec.newContext({ locale: 'en-GB', viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 });
    const s = await telefon.newPage();
    s.on('pageerror', (e) => chybyKonzole.push(String(e)));
    await s.goto(adresa);
    await s.waitForSelector('body[data-pripraveno="1"]');
    for (let i = 0; i < 100; ++i) await s.click('#krok');
    await s.getByRole('button', { name: 'Reverse time' }).click();
    await s.click('#startStop');
    await s.waitForFunction(() => document.getElementById('navrat').textContent !== '', null, { timeout: 30000 });
    over((await s.locator('#navrat').textContent()) === 'Back at time 2002: game 1 returned to within 0.00888, game 2 returned to within 0.00225',
      `English return: "${await s.locator('#navrat').textContent()}"`);
    const siroka = await s.evaluate(() => document.documentElement.scrollWidth > window.innerWidth
      || document.getElementById('navrat').getBoundingClientRect().right > window.innerWidth);
    over(!siroka, 'at phone size the return message stays within the page');
    await telefon.close();
  }


  // ---- The lesson as docs/teaching.md has it for the page, at a
  // projector's 1280x720, each parting in view without scrolling.
  const vZaberu = (s, id) => s.evaluate((i) => {
    const r = document.getElementById(i).getBoundingClientRect();
    return r.height > 0 && r.top >= 0 && r.bottom <= innerHeight && r.left >= 0 && r.right <= innerWidth;
  }, id);
  {
    const projektor = await prohlizec.newContext({ locale: 'cs-CZ', viewport: { width: 1280, height: 720 } });
    const s = await projektor.newPage();
    s.on('pageerror', (e) => chybyKonzole.push(String(e)));
    await s.goto(adresa);
    await s.waitForSelector('body[data-pripraveno="1"]');
    // 1. F11 and Space: full screen holds the table and its readouts.
    await s.keyboard.press('F11');
    await s.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    await s.keyboard.press('Space');
    for (let i = 0; i < 4; ++i) await s.keyboard.press('+');
    over(await rozchodNa(s) === 'rozešly se v čase 2151' && await vZaberu(s, 'rozchod') && await vZaberu(s, 'vzdalenost'),
      'lesson step 1 in full screen: 2151, in view with the distance');
    await s.keyboard.press('Space');
    await s.evaluate(() => document.exitFullscreen());
    await s.waitForFunction(() => document.fullscreenElement === null);
    // 2. Click a field (its text selected), type, Enter, Space.
    await s.getByLabel('Posun koule 3 podél (x):').click();
    await s.keyboard.type('0');
    await s.getByLabel('napříč (y):').click();
    await s.keyboard.type('0,001');
    await s.keyboard.press('Enter');
    over((await s.inputValue('#posunX')) === '0' && (await s.inputValue('#posunY')) === '0,001',
      'a click selects the field\'s text: typing replaces it');
    await s.keyboard.press('Space');
    over(await rozchodNa(s) === 'rozešly se v čase 1141' && await vZaberu(s, 'rozchod'),
      `lesson step 2 typed: "${await s.locator('#rozchod').textContent()}", in view`);
    over(new URL(s.url()).search === '?offset-x=0&offset-y=0.001&speed=20&lang=cs',
      `the address names the set-up: ${new URL(s.url()).search}`);
    // Its third entry, by the mouse; then Výchozí.
    await s.getByRole('button', { name: '2. krok lekce, pak: podél 0,001, napříč 0' }).click();
    await s.keyboard.press('Space');
    over(await rozchodNa(s) === 'rozešly se v čase 2621' && await vZaberu(s, 'rozchod'),
      `lesson step 2, then: "${await s.locator('#rozchod').textContent()}", in view`);
    await s.getByRole('button', { name: 'Výchozí' }).click();
    over((await s.inputValue('#posunX')) === '0,1' && (await s.inputValue('#posunY')) === '0'
      && (await text('cas').then(() => s.locator('#cas').textContent())) === 'Čas: 0', 'Výchozí puts back the start\'s offset');
    await projektor.close();
  }

  // A shared set-up, at the classroom's screen sizes: the parting and the
  // echo's return in view, and the chart's numbers in the page's language.
  for (const [sirka, vyska] of [[1280, 633], [1366, 768], [1366, 657]]) {
    const k = await prohlizec.newContext({ locale: 'en-GB', viewport: { width: sirka, height: vyska } });
    await k.addInitScript(() => {
      window.__texty = [];
      const puvodni = CanvasRenderingContext2D.prototype.fillText;
      CanvasRenderingContext2D.prototype.fillText = function (t, ...zbytek) {
        window.__texty.push(String(t));
        return puvodni.call(this, t, ...zbytek);
      };
    });
    const s = await k.newPage();
    s.on('pageerror', (e) => chybyKonzole.push(String(e)));
    await s.goto(`${adresa}?offset-x=0&offset-y=0.001&speed=20&lang=cs`);
    await s.waitForSelector('body[data-pripraveno="1"]');
    over((await s.locator('#znovu').textContent()) === 'Znovu' && (await s.inputValue('#posunY')) === '0,001'
      && (await s.locator('#rychlost').textContent()) === '20x', `${sirka}x${vyska}: the set-up read from the address`);
    await s.locator('#stul').focus();
    await s.keyboard.press('Space');
    over(await rozchodNa(s) === 'rozešly se v čase 1141' && await vZaberu(s, 'rozchod'), `${sirka}x${vyska}: the parting in view`);
    await s.keyboard.press('Space');
    await s.keyboard.press('v');
    await s.keyboard.press('Space');
    await s.waitForFunction(() => document.getElementById('navrat').textContent !== '', null, { timeout: 30000 });
    over(await vZaberu(s, 'navrat'), `${sirka}x${vyska}: the return in view`);
    const osy = await s.evaluate(() => window.__texty.filter((x) => /\d/.test(x)));
    over(osy.some((x) => /\d,\d/.test(x)) && !osy.some((x) => /\d\.\d/.test(x)),
      `${sirka}x${vyska}: the chart's numbers in Czech (${osy.slice(0, 6).join(' | ')})`);
    await k.close();
  }

  // Resizes and a phone's rotation leave the page fitted to its window.
  {
    const k = await prohlizec.newContext({ locale: 'cs-CZ', viewport: { width: 1920, height: 1080 } });
    const s = await k.newPage();
    await s.goto(adresa);
    await s.waitForSelector('body[data-pripraveno="1"]');
    const sirkaStolu = () => s.evaluate(() => document.getElementById('stul').getBoundingClientRect().width);
    const sirokaStranka = () => s.evaluate(() => document.documentElement.scrollWidth > innerWidth);
    const puvodni = await sirkaStolu();
    for (const [w, h] of [[900, 1080], [400, 800], [1920, 1080], [390, 844], [844, 390], [390, 844]]) {
      await s.setViewportSize({ width: w, height: h });
      await s.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      over(!(await sirokaStranka()), `${w}x${h}: the page no wider than its window`);
      if (w === 1920) over(await sirkaStolu() === puvodni, `back at 1920: the table as wide as before (${await sirkaStolu()} px)`);
    }
    await k.close();
  }

  // Keys on focused controls, after a click, and with the shortcuts off.
  {
    const s = await cerstva();
    await s.locator('#krok').focus();
    await s.keyboard.press('Space');
    over((await s.locator('#cas').textContent()) === 'Čas: 11' && !(await s.evaluate(() => document.getElementById('startStop').getAttribute('aria-pressed') === 'true')),
      'Space on a focused button presses it, not Start');
    await s.click('#stopy');
    await s.keyboard.press('r');
    over((await s.locator('#cas').textContent()) === 'Čas: 0' && !(await s.isChecked('#stopy')), 'after a click on a box, R reaches the run');
    await s.selectOption('#delkaStopy', '100');
    await s.click('#vymazStopy');
    await s.keyboard.press('+');
    over((await s.locator('#rychlost').textContent()) === '2x', `after a click on a button, + reaches the run: ${await s.locator('#rychlost').textContent()}`);
    await s.keyboard.press('F1');
    over(await s.locator('#napoveda').isVisible() && (await s.locator('#tabulkaKlaves').textContent()).includes('obrátit čas'), 'F1 shows the keys');
    await s.keyboard.press('Escape');
    over(!(await s.locator('#napoveda').isVisible()), 'Esc closes them');
    await s.click('#zkratky');
    for (const klavesa of ['r', 'Space', '+', '?']) await s.keyboard.press(klavesa);
    over((await s.locator('#rychlost').textContent()) === '2x' && !(await s.locator('#napoveda').isVisible())
      && !(await s.evaluate(() => document.getElementById('startStop').getAttribute('aria-pressed') === 'true')),
    'with the shortcuts off one key does nothing');
    await s.keyboard.press('F1');
    over(await s.locator('#napoveda').isVisible(), 'F1 still shows the keys');
    await s.close();
  }

  // The accessibility tree: live regions for the parting, the echo's return
  // and the refusals alone, never the time or the distance.
  {
    const s = await cerstva();
    await s.fill('#posunX', 'a');
    await s.press('#posunX', 'Enter');
    await s.waitForFunction(() => document.getElementById('ohlaseni').textContent !== '');
    const cdp = await s.context().newCDPSession(s);
    const { nodes } = await cdp.send('Accessibility.getFullAXTree');
    const zive = [];
    for (const n of nodes) {
      const live = n.properties?.find((p) => p.name === 'live')?.value?.value;
      if (!live || live === 'off' || n.backendDOMNodeId === undefined) continue;
      const { node } = await cdp.send('DOM.describeNode', { backendNodeId: n.backendDOMNodeId });
      const atributy = node.attributes ?? [];
      const id = atributy[atributy.indexOf('id') + 1];
      // The tree marks the descendants of a live region too: their region.
      if (atributy.includes('id')) zive.push(id);
    }
    const jedinecne = [...new Set(zive)].sort();
    over(JSON.stringify(jedinecne) === JSON.stringify(['navrat', 'ohlaseni', 'rozchod'])
      && (await s.locator('#ohlaseni').textContent()).includes('není desetinné číslo'),
      `live regions: ${JSON.stringify(jedinecne)}`);
    const popis = await s.locator('#stul').getAttribute('aria-label');
    over(popis.includes('koule 3 a 4') && popis.includes('Čas: 0'), `the table's label tells the scene: "${popis}"`);
    await s.fill('#posunX', '0,1');
    await s.press('#posunX', 'Enter');
    await s.keyboard.press('Space');
    await s.waitForFunction(() => document.getElementById('plochaGrafu').getAttribute('aria-label')?.includes('Graf vzdálenosti'));
    over(true, `the chart's text alternative: "${await s.locator('#plochaGrafu').getAttribute('aria-label')}"`);
    await s.close();
  }

  // Nothing moves as the page loads, on a phone in either language.
  for (const locale of ['cs-CZ', 'en-GB']) {
    const k = await prohlizec.newContext({ locale, viewport: { width: 390, height: 844 }, deviceScaleFactor: 2 });
    await k.addInitScript(() => {
      window.__posuny = 0;
      new PerformanceObserver((l) => { for (const e of l.getEntries()) window.__posuny += e.value; })
        .observe({ type: 'layout-shift', buffered: true });
    });
    const s = await k.newPage();
    await s.goto(adresa);
    await s.waitForSelector('body[data-pripraveno="1"]');
    await s.waitForTimeout(500);
    const posuny = await s.evaluate(() => window.__posuny);
    over(posuny < 0.01, `${locale} phone: layout shift ${posuny.toFixed(4)} as the page loads`);
    await k.close();
  }

  // Remembered on this computer: language, speed and trails; Slovak reads
  // Czech.
  {
    const k = await prohlizec.newContext({ locale: 'sk-SK' });
    const s = await k.newPage();
    await s.goto(adresa);
    await s.waitForSelector('body[data-pripraveno="1"]');
    over((await s.locator('#znovu').textContent()) === 'Znovu', 'a Slovak browser gets Czech');
    await s.selectOption('#jazyk', 'en');
    await s.click('#rychleji');
    await s.click('#stopy');
    await s.click('#kontrast');
    const s2 = await k.newPage();
    await s2.goto(adresa);
    await s2.waitForSelector('body[data-pripraveno="1"]');
    over((await s2.locator('#znovu').textContent()) === 'Again' && (await s2.locator('#rychlost').textContent()) === '2x'
      && !(await s2.isChecked('#stopy')) && await s2.evaluate(() => document.documentElement.classList.contains('kontrast')),
    'language, speed, trails and high contrast remembered');
    await k.close();
  }

  // Offline after one visit, from the service worker's copies.
  {
    const k = await prohlizec.newContext({ locale: 'cs-CZ' });
    const s = await k.newPage();
    await s.goto(adresa);
    await s.waitForSelector('body[data-pripraveno="1"]');
    await s.evaluate(() => navigator.serviceWorker.ready);
    // Installable but for the test's private window.
    const cdp = await k.newCDPSession(s);
    const { installabilityErrors: vady } = await cdp.send('Page.getInstallabilityErrors');
    over(vady.every((v) => v.errorId === 'in-incognito'), `installable: ${JSON.stringify(vady)}`);
    await k.setOffline(true);
    await s.reload();
    await s.waitForSelector('body[data-pripraveno="1"]', { timeout: 10000 });
    await s.locator('#stul').focus();
    await s.keyboard.press('ArrowRight');
    over((await s.locator('#cas').textContent()) === 'Čas: 11', 'offline after one visit: the page loads and runs');
    await k.close();
  }

  // Where it cannot run, it says why: opened from a file, without
  // WebAssembly; without full screen it offers none.
  {
    const k = await prohlizec.newContext({ locale: 'cs-CZ' });
    const s = await k.newPage();
    await s.goto(pathToFileURL(`${webDir}/index.html`).href);
    over((await s.locator('#nelze').textContent()).includes('python3 -m http.server') && !(await s.locator('#stranka').isVisible()),
      'from file:// a message instead of an empty page');
    await k.close();
    const bez = await prohlizec.newContext({ locale: 'en-GB' });
    await bez.addInitScript(() => { delete globalThis.WebAssembly; });
    const s2 = await bez.newPage();
    const chyby = [];
    s2.on('pageerror', (e) => chyby.push(String(e)));
    await s2.goto(adresa);
    await s2.waitForSelector('#nelze:not([hidden])');
    over((await s2.locator('#nelze').textContent()) === 'The page cannot run in this browser: it lacks WebAssembly. Open it in a newer browser.'
      && chyby.length === 0, `without WebAssembly: "${await s2.locator('#nelze').textContent()}" ${chyby}`);
    await bez.close();
    // A phone's browser: no full screen, and storage that refuses, as a
    // private window's may.
    const bezCele = await prohlizec.newContext({ locale: 'cs-CZ' });
    await bezCele.addInitScript(() => {
      Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false });
      Object.defineProperty(window, 'localStorage', { get: () => { throw new DOMException('no storage', 'SecurityError'); } });
    });
    const s3 = await bezCele.newPage();
    const chyby3 = [];
    s3.on('pageerror', (e) => chyby3.push(String(e)));
    await s3.goto(adresa);
    await s3.waitForSelector('body[data-pripraveno="1"]');
    await s3.click('#rychleji');
    over(await s3.locator('#celaObrazovka').isHidden() && chyby3.length === 0,
      `no Celá obrazovka where full screen does not exist, no storage no fault ${chyby3}`);
    await bezCele.close();
  }

  // A tiny offset typed as a teacher would: shown in the page's words, and
  // the run goes on.
  {
    const s = await cerstva();
    await s.getByLabel('Posun koule 3 podél (x):').click();
    await s.keyboard.type('1e-400');
    await s.keyboard.press('Enter');
    await s.keyboard.press('Space');
    await s.waitForTimeout(200);
    await s.keyboard.press('Space');
    await s.keyboard.press('r');
    await s.keyboard.press('ArrowRight');
    over((await s.locator('#posunStolu').textContent()).startsWith('Na stole posun podél 0 (1e-400 se')
      && (await s.locator('#cas').textContent()) === 'Čas: 11',
    `1e-400 typed: "${await s.locator('#posunStolu').textContent()}", the run goes on: "${await s.locator('#cas').textContent()}"`);
    await s.close();
  }

  if (snimek) {
    await stranka.click('#znovu');
    await stranka.getByRole('button', { name: '1. krok lekce: podél 0,1, napříč 0' }).click();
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
