// SPDX-License-Identifier: GPL-3.0-or-later
// The table view in the browser: the module runs the table by the desktop's
// rules (one tick of 10 time units per 60 ms at 1x), this draws it, keeps the
// trails and the chart, and turns keys and clicks into the module's presses.
import nactiTrefomat from './trefomat.mjs';
import uPlot from './vendor/uPlot.esm.js';
import { texty, jazykProhlizece } from './texts.js';

const m = await nactiTrefomat();
const $ = (id) => document.getElementById(id);
const text = (ukazatel) => m.UTF8ToString(ukazatel);

const kPeriodaMs = 60;
const kNejdelsiStopa = 2000;
// Enough points for a smooth curve at any width; older ones are thinned.
const kNejviceBoduGrafu = 4000;
// A return distance from this on is a miss: the parting's threshold, as in
// the desktop's view and the batch tool's echo.
const kPrahNavratu = 10;

const parametry = new URLSearchParams(location.search);
let jazyk = parametry.get('lang') === 'cs' || parametry.get('lang') === 'en'
  ? parametry.get('lang') : jazykProhlizece();
let t = texty[jazyk];
const oddelovac = () => (jazyk === 'cs' ? ',' : '.');
const sDesetinnou = (s) => s.replaceAll('.', oddelovac());

// ---- The module's run ----------------------------------------------------

// The fields' texts in the module's memory as UTF-8, each with its length
// in bytes: a zero byte typed or pasted into a field is part of its text,
// not its end.
function sTexty(x, y, udelej) {
  const kodovac = new TextEncoder();
  const [bx, by] = [kodovac.encode(x), kodovac.encode(y)];
  const [ux, uy] = [bx, by].map((b) => {
    const u = m._malloc(b.length + 1);
    m.HEAPU8.set(b, u);
    return u;
  });
  try {
    return udelej({ u: ux, delka: bx.length }, { u: uy, delka: by.length });
  } finally {
    m._free(ux);
    m._free(uy);
  }
}

// The module's readers of the offsets' messages (Ctenar): the page's own.
const kCtenarStranky = { cs: 2, en: 3 };

/// The offset's refusal as the module words it for the page and the fields
/// at fault; no fields and '' when it can start a run.
function vadaPosunu() {
  const x = $('posunX').value;
  const y = $('posunY').value;
  return sTexty(x, y, (tx, ty) => {
    const vada = m._ctiPosun(tx.u, tx.delka, ty.u, ty.delka);
    if (vada < 0) return { zprava: '', pole: [] };
    const maska = m._vadnaPole(vada);
    const pole = [...(maska & 1 ? ['posunX'] : []), ...(maska & 2 ? ['posunY'] : [])];
    const zprava = m._textVady(vada, kCtenarStranky[jazyk], tx.u, tx.delka, ty.u, ty.delka);
    return { zprava: text(zprava), pole };
  });
}

function ukazVaduPosunu() {
  const { zprava, pole } = vadaPosunu();
  const p = $('zpravaPosunu');
  p.textContent = zprava;
  p.hidden = zprava === '';
  for (const id of ['posunX', 'posunY']) {
    $(id).setAttribute('aria-invalid', String(pole.includes(id)));
    // A screen reader reads the reason with the field at fault.
    if (pole.includes(id)) $(id).setAttribute('aria-describedby', 'zpravaPosunu');
    else $(id).removeAttribute('aria-describedby');
  }
  return zprava === '';
}

let casovac = null;
let stopy = [];
let graf = null;
let dataGrafu = [[], [], []];
let chybaVypoctu = '';

function znovu() {
  m._nastavOddelovac(oddelovac().codePointAt(0));
  if (!ukazVaduPosunu()) {
    // On a projector's 1280x720 the message lies just below the fields.
    $('zpravaPosunu').scrollIntoView({ block: 'nearest' });
    return false;
  }
  m._nastavPosun();
  m._znovu();
  $('ozvena').hidden = true;
  chybaVypoctu = '';
  vymazStopy();
  dataGrafu = [[m._cas()], [null], [null]];
  obnovCasovac();
  obnovVse();
  return true;
}

function stisk() {
  m._stisk();
  obnovCasovac();
  obnovVse();
}

function obrat() {
  m._obrat();
  obnovCasovac();
  obnovVse();
}

function dalsiTik() {
  if (m._dalsiTik()) prevezmiBody();
  obnovVse();
}

function obnovCasovac() {
  const mabezet = m._bezi() && !document.hidden;
  if (mabezet && casovac === null) casovac = setInterval(interval, kPeriodaMs);
  if (!mabezet && casovac !== null) {
    clearInterval(casovac);
    casovac = null;
  }
}

// A hidden tab pauses: the interval stops instead of catching up later.
document.addEventListener('visibilitychange', obnovCasovac);

function interval() {
  for (let n = m._tikuVIntervalu(); n > 0; --n) {
    const vysledek = m._tikni();
    if (vysledek === 0) break;
    if (vysledek === 2) chybaVypoctu = text(m._hlaseni()).trim();
    pridejBodGrafu(m._cas(), m._vzdalenost());
    // An echo came back and stopped the run: no tick past its return.
    if (!m._bezi()) break;
  }
  prevezmiBody();
  obnovCasovac();
  obnovVse();
}

// ---- Trails --------------------------------------------------------------

function vymazStopy() {
  stopy = Array.from({ length: m._pocetKouli() }, () => []);
  m._zahodBody();
  const k = new Float32Array(m.HEAPF32.buffer, m._koule(), 5 * m._pocetKouli());
  for (let i = 0; i < stopy.length; ++i) stopy[i].push([m._cas(), k[5 * i], k[5 * i + 1]]);
}

function prevezmiBody() {
  const pocet = m._pocetBodu();
  const radek = 1 + 2 * stopy.length;
  const b = new Float32Array(m.HEAPF32.buffer, m._body(), pocet);
  for (let r = 0; r + radek <= pocet; r += radek) {
    for (let i = 0; i < stopy.length; ++i) stopy[i].push([b[r], b[r + 1 + 2 * i], b[r + 2 + 2 * i]]);
  }
  m._zahodBody();
  const nejstarsi = m._cas() - kNejdelsiStopa;
  for (const s of stopy) {
    let z = 0;
    while (z + 1 < s.length && s[z + 1][0] < nejstarsi) ++z;
    if (z > 0) s.splice(0, z);
  }
}

// ---- Drawing -------------------------------------------------------------

const platno = $('stul');
// Opaque and desynchronized: the browser neither blends the table with the
// page nor waits for the page's next frame to show it, which halved the
// main thread's work per frame at 20x in headless Chromium.
const kp = platno.getContext('2d', { alpha: false, desynchronized: true });
let kresbaCeka = false;

function barva(c, a = 1) {
  return `rgba(${c & 0xff},${(c >> 8) & 0xff},${(c >> 16) & 0xff},${a})`;
}

/// The first index of trail s whose time is od or later (s.length if none).
function prvniOd(s, od) {
  let a = 0;
  let b = s.length;
  while (a < b) {
    const c = (a + b) >> 1;
    if (s[c][0] < od) a = c + 1;
    else b = c;
  }
  return a;
}

function ukazana(skupina) {
  return skupina === 0 ? $('prvniHra').checked : $('druhaHra').checked;
}

function kresli() {
  kresbaCeka = false;
  const w = platno.width;
  const h = platno.height;
  const meritko = w / m._sirkaStolu();
  kp.setTransform(1, 0, 0, 1, 0, 0);
  kp.fillStyle = '#00ff00';
  kp.fillRect(0, 0, w, h);
  const pocet = m._pocetKouli();
  const k = new Float32Array(m.HEAPF32.buffer, m._koule(), 5 * pocet).slice();
  if ($('stopy').checked) {
    const delka = Number($('delkaStopy').value);
    const ted = m._cas();
    kp.lineWidth = Math.max(1, 2 * meritko * 0.15);
    kp.lineCap = 'round';
    kp.lineJoin = 'round';
    // The trail fades in steps: one polyline per step of age, each segment
    // in the steps its time span touches. A polyline, not a path of
    // separate segments: at 20x the separate segments' caps cost the
    // browser more than all else the page does in a frame.
    const kroku = 8;
    for (let i = 0; i < pocet; ++i) {
      if (!ukazana(k[5 * i + 3])) continue;
      const s = stopy[i] ?? [];
      for (let st = 0; st < kroku; ++st) {
        const od = ted - (delka * (kroku - st)) / kroku;
        const po = ted - (delka * (kroku - st - 1)) / kroku;
        // The segments from s[a - 1]–s[a] to s[b - 1]–s[b].
        const a = Math.max(1, prvniOd(s, od));
        if (a >= s.length || s[a - 1][0] > po) continue;
        kp.beginPath();
        kp.moveTo(s[a - 1][1] * meritko, s[a - 1][2] * meritko);
        for (let j = a; j < s.length && s[j - 1][0] <= po; ++j) kp.lineTo(s[j][1] * meritko, s[j][2] * meritko);
        kp.strokeStyle = barva(k[5 * i + 4], ((st + 1) / kroku) * 0.8);
        kp.stroke();
      }
    }
  }
  // The first game under the second: a ring around a disc shows both.
  for (const skupina of [0, 1]) {
    if (!ukazana(skupina)) continue;
    for (let i = pocet - 1; i >= 0; --i) {
      if (k[5 * i + 3] !== skupina) continue;
      const x = k[5 * i] * meritko;
      const y = k[5 * i + 1] * meritko;
      const r = k[5 * i + 2] * meritko;
      kp.beginPath();
      if (skupina === 0) {
        kp.fillStyle = 'rgb(40,40,40)';
        kp.arc(x, y, r, 0, 2 * Math.PI);
        kp.fill();
        kp.beginPath();
        kp.fillStyle = barva(k[5 * i + 4]);
        kp.arc(x, y, Math.max(0, r - Math.max(1, r / 16)), 0, 2 * Math.PI);
        kp.fill();
      } else {
        const sirka = Math.max(2, r / 4);
        kp.fillStyle = barva(k[5 * i + 4]);
        kp.arc(x, y, r, 0, 2 * Math.PI);
        // On a canvas a few pixels wide (while full screen begins) the ring is
        // a disc: a negative radius would throw.
        kp.arc(x, y, Math.max(0, r - sirka), 0, 2 * Math.PI, true);
        kp.fill();
      }
    }
  }
  kresliObrysy(meritko, k);
  obnovLegendu(k, pocet);
}

// Where the echo is to bring the balls back: white dashes just outside each
// shown ball's edge, over the balls.
function kresliObrysy(meritko, k) {
  const pocet = m._pocetObrysu();
  if (pocet === 0) return;
  const o = new Float32Array(m.HEAPF32.buffer, m._obrysy(), 3 * pocet);
  kp.save();
  kp.strokeStyle = '#ffffff';
  kp.lineWidth = Math.max(1.5, 0.3 * meritko);
  kp.setLineDash([4 * kp.lineWidth, 3 * kp.lineWidth]);
  for (let i = 0; i < pocet; ++i) {
    if (!ukazana(k[5 * i + 3])) continue;
    kp.beginPath();
    kp.arc(o[3 * i] * meritko, o[3 * i + 1] * meritko, o[3 * i + 2] * meritko + kp.lineWidth, 0, 2 * Math.PI);
    kp.stroke();
  }
  kp.restore();
}

function pozadejKresbu() {
  if (kresbaCeka) return;
  kresbaCeka = true;
  requestAnimationFrame(kresli);
}

// Sharp on high-density screens: the canvas has the device's pixels.
function prizpusobPlatno() {
  const dpr = window.devicePixelRatio || 1;
  const r = platno.getBoundingClientRect();
  platno.width = Math.max(2, Math.round(r.width * dpr));
  platno.height = Math.max(1, Math.round(r.height * dpr));
  kresli();
  if (graf) graf.setSize({ width: $('plochaGrafu').clientWidth, height: 260 });
}
new ResizeObserver(prizpusobPlatno).observe(platno);

function obnovLegendu(k, pocet) {
  const znacky = document.querySelectorAll('#legenda .znacka');
  for (let i = 0; i < pocet; ++i) {
    const skupina = k[5 * i + 3];
    const z = znacky[skupina];
    if (!z || z.dataset.hotovo) continue;
    z.dataset.hotovo = '1';
    if (skupina === 0) z.style.background = barva(k[5 * i + 4]);
    else z.style.borderColor = barva(k[5 * i + 4]);
  }
}

// ---- The chart -----------------------------------------------------------

function pridejBodGrafu(cas, d) {
  dataGrafu[0].push(cas);
  dataGrafu[1].push(d > 0 ? d : null);
  dataGrafu[2].push(null);
  if (dataGrafu[0].length > kNejviceBoduGrafu) {
    dataGrafu = dataGrafu.map((rada) => rada.filter((_, i) => i % 2 === 0 || i === rada.length - 1));
  }
}

function cisloMistni(v, cifer) {
  return sDesetinnou(String(Number(v.toPrecision(cifer))));
}

// The desktop chart's pens: the live curve black, its fit grey.
const kZiva = '#000000';
const kProlozeni = '#808080';

function vytvorGraf() {
  const prvek = $('plochaGrafu');
  prvek.replaceChildren();
  graf = new uPlot({
    width: prvek.clientWidth || 600,
    height: 260,
    scales: { x: { time: false }, y: { distr: 3 } },
    axes: [{ label: t.osaCasu }, { label: t.osaVzdalenosti, size: 70 }],
    series: [
      { label: t.osaCasu },
      { label: t.ziva, stroke: kZiva, width: 2, spanGaps: true },
      { label: t.prolozeni, stroke: kProlozeni, width: 3, dash: [12, 4, 2, 4], spanGaps: true },
    ],
    // Each entry's sample is a stretch of its curve, in its colour and
    // dashes (style.css turns the marker box into that line).
    legend: {
      show: true,
      markers: { width: 3, dash: (u, i) => (i === 2 ? 'dashed' : 'solid'), fill: () => 'transparent' },
    },
    cursor: { drag: { x: false, y: false } },
  }, dataGrafu, prvek);
}

// While the table runs the chart redraws about four times a second: every
// tick's point is in it, and redrawing it at each interval would cost more
// than the 20 ticks themselves.
const kPeriodaGrafuMs = 250;
let posledniGraf = -Infinity;

function obnovGraf() {
  posledniGraf = performance.now();
  const data = dataGrafu;
  const c = m._prolozeni() ? new Float64Array(m.HEAPF64.buffer, m._rust(), 7) : null;
  data[2] = data[0].map(() => null);
  let popis;
  if (c && c[5]) {
    for (let i = 0; i < data[0].length; ++i) {
      if (data[0][i] >= c[2] && data[0][i] <= c[3]) data[2][i] = Math.exp(c[1] + c[0] * (data[0][i] - c[2]));
    }
    const usek = `${Math.round(c[2])}–${Math.round(c[3])}`;
    popis = t.rust.replace('%1', cisloMistni(c[0], 3)).replace('%2', usek).replace('%3', cisloMistni(c[6], 3));
  } else {
    popis = c ? t.rustNepresvedcivy.replace('%1', cisloMistni(c[4], 2)) : t.rustNezacal;
  }
  napis('rust', popis);
  if (data[1].some((d) => d !== null)) graf.setData(data);
}

// ---- Captions and state --------------------------------------------------

function obnovVse() {
  const bezi = m._bezi() === 1;
  napis('startStop', bezi ? t.stop : t.start);
  $('startStop').setAttribute('aria-pressed', String(bezi));
  $('krok').disabled = bezi;
  napis('rychlost', sDesetinnou(text(m._nazevRychlosti())));
  $('pomaleji').disabled = m._indexRychlosti() === 0;
  $('rychleji').disabled = m._indexRychlosti() + 1 >= m._pocetRychlosti();
  napis('cas', t.cas.replace('%1', text(m._cisloText(m._cas()))));
  napis('vzdalenost', t.vzdalenost.replace('%1', text(m._cisloText(m._vzdalenost()))));
  const rozchod = m._casRozchodu();
  napis('rozchod', rozchod >= 0 ? t.rozchod.replace('%1', text(m._cisloText(rozchod))) : '');
  obnovOzvenu();
  napis('posunStolu', t.posunStolu.replace('%1', posunStolu(0)).replace('%2', posunStolu(1)));
  if (chybaVypoctu) napis('rust', t.chyba.replace('%1', chybaVypoctu));
  else if (graf && (!bezi || performance.now() - posledniGraf >= kPeriodaGrafuMs)) obnovGraf();
  pozadejKresbu();
}

/// The echo's countdown while it runs, then its return with each game's
/// distance from its start, three digits (the exact ones on hover).
function obnovOzvenu() {
  const zbyva = m._zbyvaDoNavratu();
  const cas = m._navrat(-1);
  napis('odpocet', zbyva >= 0 ? t.odpocet.replace('%1', String(Math.round(zbyva))) : '');
  let zprava = '';
  let presne = '';
  if (zbyva < 0 && cas >= 0) {
    const hra = (g) => {
      const d = m._navrat(g);
      return (d < kPrahNavratu ? t.hraVratila : t.hraMinula).replace('%1', String(g + 1))
        .replace('%2', Number.isFinite(d) ? cisloMistni(d, 3) : text(m._cisloText(d)));
    };
    zprava = t.navrat.replace('%1', text(m._cisloText(cas))).replace('%2', hra(0)).replace('%3', hra(1));
    presne = [0, 1].map((g) => text(m._cisloText(m._navrat(g)))).join(', ');
  }
  napis('navrat', zprava);
  if ($('navrat').title !== presne) $('navrat').title = presne;
  if (zbyva >= 0 || cas >= 0) $('ozvena').hidden = false;
}

/// A coordinate of the table's offset as typed, or, where float rounds it
/// away or cannot resolve it on the table, what the table holds and why.
function posunStolu(slozka) {
  const zadany = text(m._posunStolu(slozka));
  const varovani = m._varovaniPosunu(slozka);
  if (varovani === 0) return zadany;
  const drzeny = text(m._drzenyPosunStolu(slozka)).replace('E', 'e');
  return (varovani === 2 ? t.posunZmizi : t.posunPodRozlisenim)
    .replace('%1', drzeny).replace('%2', zadany);
}

/// Writes only what changed: each write costs the browser a new layout.
function napis(id, obsah) {
  const prvek = $(id);
  if (prvek.textContent !== obsah) prvek.textContent = obsah;
}

function popisy() {
  document.documentElement.lang = jazyk;
  document.title = t.titulek;
  const nastav = (id, popis, napoveda) => {
    $(id).textContent = popis;
    if (napoveda) $(id).title = napoveda;
  };
  nastav('znovu', t.znovu, t.znovuNapoveda);
  nastav('krok', t.krok, t.krokNapoveda);
  $('startStop').title = t.startNapoveda;
  for (const [id, popis] of [['pomaleji', t.pomaleji], ['rychleji', t.rychleji]]) {
    $(id).title = popis;
    $(id).setAttribute('aria-label', popis);
  }
  $('rychlost').title = t.rychlost;
  nastav('celaObrazovka', t.celaObrazovka);
  nastav('obrat', t.obrat, t.obratNapoveda);
  nastav('popisX', t.posunX);
  nastav('popisY', t.posunY);
  $('posunX').title = t.posunXNapoveda;
  $('posunY').title = t.posunYNapoveda;
  nastav('popisPredvoleb', t.predvolby);
  document.querySelectorAll('#predvolby button').forEach((b, i) => (b.textContent = t.predvolba[i]));
  nastav('popisPrvni', t.prvniHra);
  nastav('popisDruhe', t.druhaHra);
  nastav('popisStop', t.stopy);
  $('delkaStopy').title = t.delkaStopy;
  $('delkaStopy').setAttribute('aria-label', t.delkaStopy);
  nastav('vymazStopy', t.vymazStopy);
  document.querySelectorAll('#legenda li > span:last-child').forEach((s, i) => (s.textContent = t.legenda[i]));
  nastav('ulozLog', t.ulozLog);
  nastav('ulozObrazek', t.ulozObrazek);
  nastav('popisJazyka', t.jazyk);
  nastav('nadpisGrafu', t.graf);
  platno.setAttribute('aria-label', t.stul);
  $('jazyk').value = jazyk;
}

function zmenJazyk(novy) {
  const zPredtim = oddelovac();
  jazyk = novy;
  t = texty[jazyk];
  // The typed offsets follow the separator; the log's changes at the next
  // start over, as the desktop's regional settings would.
  for (const pole of [$('posunX'), $('posunY')]) pole.value = pole.value.replaceAll(zPredtim, oddelovac());
  m._nastavOddelovac(oddelovac().codePointAt(0));
  popisy();
  vytvorGraf();
  ukazVaduPosunu();
  obnovVse();
}

// ---- Saving --------------------------------------------------------------

function stahni(blob, jmeno) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = jmeno;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

function ulozLog() {
  // The module's bytes as they are: CR LF and the separator included.
  const bajty = m.HEAPU8.slice(m._logText(), m._logText() + m._delkaLogu());
  stahni(new Blob([bajty], { type: 'text/plain' }), 'trefomat.txt');
}

// ---- Keys and controls ---------------------------------------------------

function celaObrazovka() {
  if (document.fullscreenElement) document.exitFullscreen();
  else $('plocha').requestFullscreen?.();
}

function zrychli() { m._zrychli(); obnovVse(); }
function zpomal() { m._zpomal(); obnovVse(); }

$('startStop').addEventListener('click', stisk);
$('znovu').addEventListener('click', znovu);
$('krok').addEventListener('click', dalsiTik);
$('rychleji').addEventListener('click', zrychli);
$('pomaleji').addEventListener('click', zpomal);
$('celaObrazovka').addEventListener('click', celaObrazovka);
$('obrat').addEventListener('click', obrat);
$('vymazStopy').addEventListener('click', () => { vymazStopy(); pozadejKresbu(); });
for (const id of ['prvniHra', 'druhaHra', 'stopy', 'delkaStopy']) $(id).addEventListener('change', pozadejKresbu);
$('ulozLog').addEventListener('click', ulozLog);
$('ulozObrazek').addEventListener('click', () => platno.toBlob((b) => stahni(b, 'trefomat-stul.png')));
$('jazyk').addEventListener('change', (e) => zmenJazyk(e.target.value));
for (const pole of [$('posunX'), $('posunY')]) pole.addEventListener('input', ukazVaduPosunu);
// Enter applies the offset and leaves the field, so that R or Space
// pressed next reach the table, not the field.
$('posun').addEventListener('submit', (e) => e.preventDefault());
for (const pole of [$('posunX'), $('posunY')]) {
  pole.addEventListener('keydown', (e) => {
    if (e.key !== 'Enter') return;
    e.preventDefault();
    if (znovu()) platno.focus();
  });
}
$('predvolby').addEventListener('click', (e) => {
  const b = e.target.closest('button');
  if (!b) return;
  $('posunX').value = sDesetinnou(b.dataset.x);
  $('posunY').value = sDesetinnou(b.dataset.y);
  znovu();
});

document.addEventListener('keydown', (e) => {
  if (e.ctrlKey || e.altKey || e.metaKey) return;
  // Typing in a field or choosing in a list never drives the run.
  if (e.target.closest('input, select, textarea')) return;
  const akce = { ' ': stisk, r: znovu, R: znovu, '+': zrychli, '=': zrychli, '-': zpomal,
    ArrowRight: dalsiTik, F11: celaObrazovka, v: obrat, V: obrat, Backspace: obrat }[e.key];
  if (!akce) return;
  // Space on a focused button would press it as well.
  e.preventDefault();
  // A held Space presses once, as in the desktop's window; a held V would
  // reverse again and again.
  if ((e.key === ' ' || obrat === akce) && e.repeat) return;
  akce();
});

// ---- Start ---------------------------------------------------------------

$('posunX').value = sDesetinnou('0.1');
$('posunY').value = '0';
popisy();
vytvorGraf();
znovu();
// Drawn now, not at the next frame: a headless browser's --screenshot takes
// the page as it is at its load event.
prizpusobPlatno();
document.body.dataset.pripraveno = '1';
