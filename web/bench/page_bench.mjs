// SPDX-License-Identifier: GPL-3.0-or-later
// How fast and how small the page is, in Debian's chromium driven by
// playwright-core, the page served from this process on localhost:
//   node page_bench.mjs BUILD_WEB_DIR [--profile FILE.cpuprofile]
// prints the cost of a tick in the page, the page's main-thread work per
// 60 ms interval at 20x with trails and chart on, the size of everything
// the page loads as sent and gzipped, and the time to the first drawn table,
// on this machine and with a phone's slower processor. These are
// figures to read beside the machine's load, not pass or fail: the printed
// limits are the page's goals.
import { writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { loadavg } from 'node:os';
import { gzipSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { obsluhuj } from '../tests/server.mjs';

const require = createRequire(fileURLToPath(new URL('../package.json', import.meta.url)));
const { chromium } = require('playwright-core');

const argumenty = process.argv.slice(2);
const webDir = argumenty[0];
const profil = argumenty.includes('--profile') ? argumenty[argumenty.indexOf('--profile') + 1] : undefined;
if (!webDir || webDir.startsWith('--') || (argumenty.includes('--profile') && !profil)) {
  console.error('Usage: node page_bench.mjs BUILD_WEB_DIR [--profile FILE.cpuprofile]');
  process.exit(2);
}

const { adresa, zastav } = await obsluhuj(webDir);
const zabalujici = await obsluhuj(webDir, { zabalit: true });

const median = (a) => [...a].sort((x, y) => x - y)[Math.floor(a.length / 2)];
const zaokrouhli = (v, mist = 1) => Number(v.toFixed(mist));
function radek(co, hodnota, cil) {
  console.log(`${co.padEnd(58)} ${hodnota.padStart(14)}   (goal ${cil})`);
}

const prohlizec = await chromium.launch({ executablePath: '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox'] });
console.log(`Chromium ${prohlizec.version()}, load average ${loadavg().map((l) => l.toFixed(2)).join(' ')}`);

try {
  // ---- First drawn table and everything the page loads, cold each time --
  // The page marks its first drawn table itself (performance.mark), so that
  // the benchmark never takes the canvas's context before the page does,
  // which would leave it with another one than the page asks for.
  const prvniKresba = async (kontext, pred, odkud = adresa) => {
    const s = await kontext.newPage();
    const soubory = new Map();
    s.on('requestfinished', async (r) => {
      if (!r.url().startsWith(odkud)) return;
      const odpoved = await r.response();
      soubory.set(new URL(r.url()).pathname, { data: await odpoved.body(), poslano: (await r.sizes()).responseBodySize });
    });
    if (pred) await pred(s);
    await s.goto(odkud);
    await s.waitForFunction(() => performance.getEntriesByName('stul-nakreslen').length > 0, null, { timeout: 20000 });
    const cas = await s.evaluate(() => performance.getEntriesByName('stul-nakreslen')[0].startTime);
    await s.waitForLoadState('networkidle');
    return { cas, soubory };
  };
  const prvniKresby = [];
  let nacteno = null;
  for (let pokus = 0; pokus < 5; ++pokus) {
    const kontext = await prohlizec.newContext({ viewport: { width: 1280, height: 720 }, serviceWorkers: 'block' });
    const { cas, soubory } = await prvniKresba(kontext);
    prvniKresby.push(cas);
    nacteno = soubory;
    await kontext.close();
  }
  // A phone: its screen, and its processor as Chromium's 4x slowdown has it;
  // with sit, its network too: Lighthouse's slow 4G, 150 ms there and back,
  // 1.6 Mbit/s down, from this server or from one that compresses (odkud).
  const naTelefonu = async (pokusu, sit, odkud = adresa) => {
    const casy = [];
    for (let pokus = 0; pokus < pokusu; ++pokus) {
      const kontext = await prohlizec.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
        isMobile: true, hasTouch: true, serviceWorkers: 'block' });
      const { cas } = await prvniKresba(kontext, async (s) => {
        const cdp = await kontext.newCDPSession(s);
        await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
        if (!sit) return;
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150,
          downloadThroughput: (1.6 * 1024 * 1024) / 8, uploadThroughput: (750 * 1024) / 8 });
      }, odkud);
      casy.push(cas);
      await kontext.close();
    }
    return casy;
  };
  const naPomalem = await naTelefonu(5, false);
  const naSitiSurove = await naTelefonu(3, true);
  const naSitiZabalene = await naTelefonu(3, true, zabalujici.adresa);
  let poslano = 0;
  let zabalene = 0;
  for (const [cesta, { data, poslano: p }] of [...nacteno].sort()) {
    const gz = gzipSync(data, { level: 9 }).length;
    poslano += p;
    zabalene += gz;
    console.log(`  ${cesta.padEnd(30)} sent ${String(p).padStart(8)} B, gzip -9 ${String(gz).padStart(7)} B`);
  }
  radek(`everything the page loads (${nacteno.size} files), as sent here`, `${(poslano / 1024).toFixed(1)} KiB`, 'none');
  console.log('  (this server, like python3 -m http.server, sends the files uncompressed)');
  radek('the same from a host that compresses, gzip -9', `${(zabalene / 1024).toFixed(1)} KiB`, '115 KiB');
  radek('first drawn table after opening, median of 5 cold loads', `${zaokrouhli(median(prvniKresby), 0)} ms`, '1000 ms');
  console.log(`  (each: ${prvniKresby.map((v) => zaokrouhli(v, 0)).join(', ')} ms)`);
  radek('the same on a phone, 390x844, processor 4x slower', `${zaokrouhli(median(naPomalem), 0)} ms`, '1000 ms');
  console.log(`  (each: ${naPomalem.map((v) => zaokrouhli(v, 0)).join(', ')} ms)`);
  for (const [jak, casy] of [['uncompressed', naSitiSurove], ['gzip', naSitiZabalene]]) {
    radek(`the same over slow 4G, ${jak}, median of 3`, `${zaokrouhli(median(casy), 0)} ms`, '1000 ms');
    console.log(`  (each: ${casy.map((v) => zaokrouhli(v, 0)).join(', ')} ms)`);
  }

  // ---- A tick: the page's module in the page, as the page ticks it -----
  const kontext = await prohlizec.newContext({ locale: 'cs-CZ', viewport: { width: 1280, height: 720 } });
  const s = await kontext.newPage();
  await s.goto(adresa);
  await s.waitForSelector('body[data-pripraveno="1"]');
  // A second instance of the module in the page's own realm, run as page.js
  // runs it: log, record, trail points and the chart's figures per tick.
  const tiky = await s.evaluate(async () => {
    const { default: nacti } = await import('./trefomat.mjs');
    const m = await nacti();
    m._nastavOddelovac(','.codePointAt(0));
    m._znovu();
    m._stisk();
    const kTiku = 30000;
    const kDavka = 1000;
    const davky = [];
    let soucet = 0;
    for (let d = 0; d < kTiku / kDavka; ++d) {
      const od = performance.now();
      for (let i = 0; i < kDavka; ++i) {
        m._tikni();
        soucet += m._cas() + m._vzdalenost();
      }
      m._zahodBody();
      davky.push(((performance.now() - od) * 1000) / kDavka);
    }
    return { davky, kTiku, soucet };
  });
  radek(`a tick in the page, median of ${tiky.davky.length} batches of 1000`, `${zaokrouhli(median(tiky.davky), 2)} µs`, '20 µs');
  console.log(`  (fastest batch ${zaokrouhli(Math.min(...tiky.davky), 2)} µs: the least disturbed by the machine's other work; ` +
    `${tiky.kTiku} ticks from time 0 at the default offset; each batch in µs: ${tiky.davky.map((v) => zaokrouhli(v, 0)).join(' ')})`);

  // ---- 20x with trails and chart on: the main thread's work per interval
  await s.evaluate(() => {
    // Each interval's own script, with the microtasks it queues (uPlot
    // redraws in one), and each frame's drawing.
    window.__intervaly = [];
    window.__snimky = [];
    const puvodniInterval = window.setInterval;
    window.setInterval = (f, ms, ...zbytek) => puvodniInterval(() => {
      const od = performance.now();
      f();
      queueMicrotask(() => window.__intervaly.push(performance.now() - od));
    }, ms, ...zbytek);
    const puvodniSnimek = window.requestAnimationFrame;
    window.requestAnimationFrame = (f) => puvodniSnimek((cas) => {
      const od = performance.now();
      f(cas);
      window.__snimky.push(performance.now() - od);
    });
  });
  await s.selectOption('#delkaStopy', '2000');
  for (let i = 0; i < 4; ++i) await s.click('#rychleji');
  const rychlost = await s.locator('#rychlost').textContent();
  const stopy = await s.isChecked('#stopy');
  const cdp = await kontext.newCDPSession(s);
  await cdp.send('Performance.enable');
  if (profil) {
    await cdp.send('Profiler.enable');
    await cdp.send('Profiler.setSamplingInterval', { interval: 100 });
    await cdp.send('Profiler.start');
  }
  const metriky = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics.map((x) => [x.name, x.value]));
  // The stopped page's own share, to read the running page's against.
  const kKlidMs = 3000;
  const predKlidem = await metriky();
  await s.waitForTimeout(kKlidMs);
  const poKlidu = await metriky();
  const klid = ((poKlidu.TaskDuration - predKlidem.TaskDuration) * 1000 * 60) / kKlidMs;
  // The first 2000 time units fill the trails; the measure starts after.
  await s.click('#startStop');
  await s.waitForFunction(() => document.getElementById('cas').textContent.replace(/\D/g, '') >= 2001, null, { timeout: 30000 });
  await s.evaluate(() => { window.__intervaly.length = 0; window.__snimky.length = 0; });
  const pred = await metriky();
  const kMereniMs = 6000;
  await s.waitForTimeout(kMereniMs);
  const po = await metriky();
  const { intervaly, snimky } = await s.evaluate(() => ({ intervaly: [...window.__intervaly], snimky: [...window.__snimky] }));
  await s.click('#startStop');
  if (profil) {
    const { profile } = await cdp.send('Profiler.stop');
    writeFileSync(profil, JSON.stringify(profile));
    console.log(`  (the CPU profile of the 20x run is in ${profil})`);
  }
  const prace = ((po.TaskDuration - pred.TaskDuration) * 1000) / intervaly.length;
  radek(`browser's main thread per 60 ms interval at ${rychlost}, trails ${stopy ? 'on' : 'off'} (2000), chart on`,
    `${zaokrouhli(prace, 2)} ms`, '2 ms');
  const skript = ((po.ScriptDuration - pred.ScriptDuration) * 1000) / intervaly.length;
  const rozlozeni = ((po.LayoutDuration - pred.LayoutDuration + po.RecalcStyleDuration - pred.RecalcStyleDuration) * 1000) / intervaly.length;
  console.log(`  (of which script ${zaokrouhli(skript, 2)} ms, style and layout ${zaokrouhli(rozlozeni, 2)} ms; ` +
    `${intervaly.length} intervals in ${kMereniMs} ms; the stopped page's main thread: ${zaokrouhli(klid, 2)} ms per 60 ms)`);
  console.log(`  (an interval's own script, ticks and chart: median ${zaokrouhli(median(intervaly), 2)} ms, ` +
    `max ${zaokrouhli(Math.max(...intervaly), 2)} ms; a frame's drawing: median ${zaokrouhli(median(snimky), 2)} ms, ` +
    `max ${zaokrouhli(Math.max(...snimky), 2)} ms)`);
  await kontext.close();
} finally {
  await prohlizec.close();
  zastav();
  zabalujici.zastav();
}
console.log(`load average after: ${loadavg().map((l) => l.toFixed(2)).join(' ')}`);
