<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="cs_CZ">
<context>
    <name>trefomat::Soubory</name>
    <message>
        <source>Cannot create file %1:
%2.</source>
        <translation>Soubor %1 nelze vytvořit:
%2.</translation>
    </message>
    <message>
        <source>Cannot write file %1:
%2.</source>
        <translation>Do souboru %1 nelze zapisovat:
%2.</translation>
    </message>
    <message>
        <source>Cannot open file %1:
%2.</source>
        <translation>Soubor %1 nelze otevřít:
%2.</translation>
    </message>
    <message>
        <source>Cannot read file %1:
%2.</source>
        <translation>Soubor %1 nelze přečíst:
%2.</translation>
    </message>
    <message>
        <source>it is a symbolic link of another user in a sticky folder that anyone may write to; such a link is not followed, as it could lead the save to any file of yours</source>
        <translation>je to symbolický odkaz jiného uživatele ve složce s bitem sticky, do které smí zapisovat kdokoli; takový odkaz se nesleduje, protože by mohl uložení zavést do kteréhokoli vašeho souboru</translation>
    </message>
</context>
<context>
    <name>trefomat::ui::LegendaStolu</name>
    <message>
        <source>1. hra, plné: koule 1 a 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. hra, kroužky: koule 3 a 4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trefomat::ui::NahravaniKlipu</name>
    <message>
        <source>Nahrát klip</source>
        <translation>Nahrát klip</translation>
    </message>
    <message>
        <source>Nahrát klip…</source>
        <translation>Nahrát klip…</translation>
    </message>
    <message>
        <source>Animace GIF (*.gif)</source>
        <translation>Animace GIF (*.gif)</translation>
    </message>
</context>
<context>
    <name>trefomat::ui::NapovedaStolu</name>
    <message>
        <source>Trefomat – nápověda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nápověda</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zavřít</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h3&gt;Co stůl ukazuje&lt;/h3&gt;&lt;p&gt;Dvě hry kulečníku na jednom stole: první hra jsou plné koule 1 a 2, druhá kroužky 3 a 4. Koule 3 začíná o nepatrný posun jinde než koule 1. Dokud kroužek sedí na kouli, hry se shodují; když se vzdálenost koulí dostane na 10, stůl napíše, kdy se rozešly, a označí to místo křížkem.&lt;/p&gt;&lt;h3&gt;Lekce ve třech krocích&lt;/h3&gt;&lt;ol&gt;&lt;li&gt;Mezerník: běh se spustí, hry se rozejdou v čase 2151.&lt;/li&gt;&lt;li&gt;Lekce, 2. krok (podél 0, napříč %1), pak mezerník: rozejdou se v čase 1141. Podél %1: v čase 2621.&lt;/li&gt;&lt;li&gt;Graf: vzdálenost v čase na logaritmické ose, vedle stolu. V grafu zvolte double, pak Dekády napříč: každý desetkrát menší posun přidá jen pár set časových jednotek.&lt;/li&gt;&lt;/ol&gt;&lt;h3&gt;Obrácený čas&lt;/h3&gt;&lt;p&gt;Obrátit čas (V) obrátí rychlosti všech koulí: koule se vracejí po svých drahách ke startu, který ukazují čárkované kroužky, a v čase návratu se běh zastaví. Obráceno po 1000 se obě hry vrátí; po 3000 se ve float nevrátí, protože se zaokrouhlení na cestě tam na cestě zpět zesílí.&lt;/p&gt;&lt;h3&gt;Klávesy&lt;/h3&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;mezerník&lt;/td&gt;&lt;td&gt;start a stop (když je vybrán stůl)&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;R&lt;/td&gt;&lt;td&gt;znovu od času 0 s posunem z polí&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;šipka vpravo&lt;/td&gt;&lt;td&gt;jeden krok, když běh stojí&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;+ a −&lt;/td&gt;&lt;td&gt;rychleji a pomaleji&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;V, Backspace&lt;/td&gt;&lt;td&gt;obrátit čas&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;G&lt;/td&gt;&lt;td&gt;graf vedle stolu a zpět&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;F11, Esc&lt;/td&gt;&lt;td&gt;celá obrazovka a zpět&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Enter, Esc v poli&lt;/td&gt;&lt;td&gt;posun platí (jako Znovu), nebo se vrátí&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Tab&lt;/td&gt;&lt;td&gt;další ovládací prvek; mezerník nebo Enter jej stiskne&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;F1&lt;/td&gt;&lt;td&gt;tato nápověda&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;h3&gt;Hlavní okno&lt;/h3&gt;&lt;table&gt;&lt;tr&gt;&lt;td&gt;Tab&lt;/td&gt;&lt;td&gt;další ovládací prvek; mezerník nebo Enter jej stiskne&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Ctrl+Tab v záznamu&lt;/td&gt;&lt;td&gt;tabulátor mezi sloupečky&lt;/td&gt;&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Ctrl+R&lt;/td&gt;&lt;td&gt;znovu od času 0&lt;/td&gt;&lt;/tr&gt;&lt;/table&gt;&lt;p&gt;Na projektoru pomůže i QT_SCALE_FACTOR=2 před spuštěním programu.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trefomat::ui::OknoGrafu</name>
    <message>
        <source>Trefomat – graf</source>
        <translation>Trefomat – graf</translation>
    </message>
    <message>
        <source>Celý průběh</source>
        <translation>Celý průběh</translation>
    </message>
    <message>
        <source>Tažením v grafu nebo kolečkem myši se čas přiblíží</source>
        <translation>Tažením v grafu nebo kolečkem myši se čas přiblíží</translation>
    </message>
    <message>
        <source>Uložit obrázek…</source>
        <translation>Uložit obrázek…</translation>
    </message>
    <message>
        <source>Obrázek PNG (*.png)</source>
        <translation>Obrázek PNG (*.png)</translation>
    </message>
    <message>
        <source>Obrázek SVG (*.svg)</source>
        <translation>Obrázek SVG (*.svg)</translation>
    </message>
    <message>
        <source>Čas: %1</source>
        <translation>Čas: %1</translation>
    </message>
    <message>
        <source>Exponent růstu %1 za časovou jednotku v čase %2, zdvojení za %3 časových jednotek</source>
        <translation>Exponent růstu %1 za časovou jednotku v čase %2, zdvojení za %3 časových jednotek</translation>
    </message>
    <message>
        <source>proložení: exponent růstu %1 v čase %2, zdvojení za %3 časových jednotek</source>
        <translation>proložení: exponent růstu %1 v čase %2, zdvojení za %3 časových jednotek</translation>
    </message>
    <message>
        <source>Vzdálenost neroste podél přímky (R² %1), exponent růstu se neuvádí</source>
        <translation>Vzdálenost neroste podél přímky (R² %1), exponent růstu se neuvádí</translation>
    </message>
    <message>
        <source>Exponenciální růst zatím nezačal</source>
        <translation>Exponenciální růst zatím nezačal</translation>
    </message>
    <message>
        <source>proložení růstu</source>
        <translation>proložení růstu</translation>
    </message>
    <message>
        <source>běh v okně</source>
        <translation>běh v okně</translation>
    </message>
    <message>
        <source>%1: exponent růstu %2</source>
        <translation>%1: exponent růstu %2</translation>
    </message>
    <message>
        <source>Posun %1, %2 nelze použít: koule by byla mimo stůl nebo v druhé kouli.</source>
        <translation type="vanished">Posun %1, %2 nelze použít: koule by byla mimo stůl nebo v druhé kouli.</translation>
    </message>
    <message>
        <source>Křivka %1 už v grafu je.</source>
        <translation>Křivka %1 už v grafu je.</translation>
    </message>
    <message>
        <source>Vymazané křivky vrátí Obnovit nebo Ctrl+Z.</source>
        <translation>Vymazané křivky vrátí Obnovit nebo Ctrl+Z.</translation>
    </message>
    <message>
        <source>%1: táž křivka jako %2</source>
        <translation>%1: táž křivka jako %2</translation>
    </message>
    <message>
        <source>Křivky %1 už v grafu jsou.</source>
        <translation>Křivky %1 už v grafu jsou.</translation>
    </message>
    <message>
        <source>%1 splývá s %2: tak malý posun se v přesnosti %3 ztratí zaokrouhlením. Odlišné křivky dá přesnost double nebo jemnější.</source>
        <translation>%1 splývá s %2: tak malý posun se v přesnosti %3 ztratí zaokrouhlením. Odlišné křivky dá přesnost double nebo jemnější.</translation>
    </message>
    <message>
        <source>Graf vzdálenosti</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vzdálenost odpovídajících koulí obou her v čase, na logaritmické ose</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Legenda grafu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trefomat::ui::OknoStolu</name>
    <message>
        <source>Trefomat – stůl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Na stole posun podél %1, napříč %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Čas: %1</source>
        <translation type="unfinished">Čas: %1</translation>
    </message>
    <message>
        <source>Vzdálenost: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rozešly se v čase %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stůl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vzdálenost koulí 1 a 3 plus vzdálenost koulí 2 a 4 po posledním tiku, jako v záznamu: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Čas %1, vzdálenost %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrázek PNG (*.png)</source>
        <translation type="unfinished">Obrázek PNG (*.png)</translation>
    </message>
    <message>
        <source>Obrázek SVG (*.svg)</source>
        <translation type="unfinished">Obrázek SVG (*.svg)</translation>
    </message>
    <message>
        <source>%1 is lost to rounding in float</source>
        <translation>%1 se ve float ztratí zaokrouhlením</translation>
    </message>
    <message>
        <source>%1 is below float&apos;s resolution on the table</source>
        <translation>%1 je pod rozlišením floatu na stole</translation>
    </message>
    <message>
        <source>return in %1</source>
        <translation>návrat za %1</translation>
    </message>
    <message>
        <source>game %1 returned to within %2</source>
        <translation>%1. hra se vrátila na %2</translation>
    </message>
    <message>
        <source>game %1 missed its start by %2</source>
        <translation>%1. hra minula start o %2</translation>
    </message>
    <message>
        <source>Back at time %1: %2, %3</source>
        <translation>Zpátky v čase %1: %2, %3</translation>
    </message>
    <message>
        <source>Each game&apos;s two balls&apos; summed distance from their start at time %1: game 1 %2, game 2 %3</source>
        <translation>Součet vzdáleností obou koulí každé hry od jejich startu v čase %1: 1. hra %2, 2. hra %3</translation>
    </message>
    <message>
        <source>Posun koule 3 podél (x)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posun koule 3 napříč (y)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 má %2 znaků; vezme nejvýš %3, jako 0%4001 nebo 1e-4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>● nahrává se klip, %1 s</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trefomat::ui::OvladaniStolu</name>
    <message>
        <source>Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Znovu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Začne od času 0 s posunem zadaným níže: log, záznam, graf i stopy začnou znovu (R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>−</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pomaleji (−)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rychlost běhu: kolik tiků po 10 časových jednotkách proběhne za 60 ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rychleji (+)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Čas prvního tiku, v němž vzdálenost dosáhla 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. hra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. hra</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stopy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukazovat koule 1 a 2 (plné)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ukazovat koule 3 a 4 (kroužky)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Každá koule nechává slábnoucí stopu své dráhy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Délka stop v časových jednotkách</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vymazat stopy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smaže dosavadní stopy koulí</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Celá obrazovka</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stůl přes celou obrazovku a zpět (F11); Esc vrátí okno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spustí nebo zastaví běh, stejně jako Start/Stop v hlavním okně (mezerník, když je vybrán stůl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Krok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jeden tik, 10 časových jednotek, když běh stojí (šipka vpravo)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pomaleji</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Rychleji</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posun koule 3 podél její dráhy (x), desetinné číslo; platí od Znovu nebo od Enter, Esc vrátí platný</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posun koule 3 napříč její dráhou (y), desetinné číslo; platí od Znovu nebo od Enter, Esc vrátí platný</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posun koule 3 &amp;podél (x):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;napříč (y):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posun koule 3 podél (x)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posun koule 3 napříč (y)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lekce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posuny z lekce; zvolený platí hned, jako Znovu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Výchozí</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Výchozí posun, podél 0,1 a napříč 0; platí hned, jako Znovu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Délka stop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Čísla koulí</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Čísla 1 až 4 na koulích</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Graf vzdálenosti vedle stolu v tomto okně a zpět (G)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrázek</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrázek stolu (PNG nebo SVG) nebo klip (GIF) pro snímky</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Uložit obrázek…</source>
        <translation type="unfinished">Uložit obrázek…</translation>
    </message>
    <message>
        <source>Nahrát klip…</source>
        <translation type="unfinished">Nahrát klip…</translation>
    </message>
    <message>
        <source>1. krok lekce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. krok lekce</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. krok lekce, pak</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: podél %2, napříč %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrátit čas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Obrátí rychlosti všech koulí: koule se vracejí po svých drahách, a kam až se vrátí, ukážou čárkované kroužky (V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Klip se nahrává; Obrázek → Nahrát klip… jej ukončí</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Výchozí posun, podél %1 a napříč 0; platí hned, jako Znovu</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trefomat::ui::PanelPokusu</name>
    <message>
        <source>float</source>
        <translation>float</translation>
    </message>
    <message>
        <source>double</source>
        <translation>double</translation>
    </message>
    <message>
        <source>long double</source>
        <translation>long double</translation>
    </message>
    <message>
        <source>30 číslic</source>
        <translation>30 číslic</translation>
    </message>
    <message>
        <source>100 číslic</source>
        <translation>100 číslic</translation>
    </message>
    <message>
        <source>%1 %2, %3</source>
        <translation>%1 %2, %3</translation>
    </message>
    <message>
        <source>podél</source>
        <translation>podél</translation>
    </message>
    <message>
        <source>napříč</source>
        <translation>napříč</translation>
    </message>
    <message>
        <source>podél pohybu</source>
        <translation>podél pohybu</translation>
    </message>
    <message>
        <source>napříč pohybu</source>
        <translation>napříč pohybu</translation>
    </message>
    <message>
        <source> kroků</source>
        <translation> kroků</translation>
    </message>
    <message>
        <source>Délka běhu v krocích po 10 časových jednotkách</source>
        <translation>Délka běhu v krocích po 10 časových jednotkách</translation>
    </message>
    <message>
        <source>Přidat</source>
        <translation>Přidat</translation>
    </message>
    <message>
        <source>Dekády napříč</source>
        <translation>Dekády napříč</translation>
    </message>
    <message>
        <source>Posuny 10⁻¹ až 10⁻⁹ napříč pohybu ve zvolené přesnosti</source>
        <translation type="vanished">Posuny 10⁻¹ až 10⁻⁹ napříč pohybu ve zvolené přesnosti</translation>
    </message>
    <message>
        <source>Vymazat</source>
        <translation>Vymazat</translation>
    </message>
    <message>
        <source>Obnovit</source>
        <translation>Obnovit</translation>
    </message>
    <message>
        <source>Vrátí vymazané křivky (Ctrl+Z)</source>
        <translation>Vrátí vymazané křivky (Ctrl+Z)</translation>
    </message>
    <message>
        <source>Zrušit</source>
        <translation>Zrušit</translation>
    </message>
    <message>
        <source>Zrušeno, hotové křivky: %1 z %2</source>
        <translation>Zrušeno, hotové křivky: %1 z %2</translation>
    </message>
    <message>
        <source>Posuny 10⁻¹ až 10⁻⁹ napříč pohybu ve zvolené přesnosti. Ve float splývají ty nejmenší; odlišné křivky dá double nebo jemnější.</source>
        <translation>Posuny 10⁻¹ až 10⁻⁹ napříč pohybu ve zvolené přesnosti. Ve float splývají ty nejmenší; odlišné křivky dá double nebo jemnější.</translation>
    </message>
    <message>
        <source>Směr posunu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Velikost posunu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Přesnost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Délka běhu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Průběh pokusů</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trefomat::ui::PlochaGrafu</name>
    <message>
        <source>čas</source>
        <translation>čas</translation>
    </message>
    <message>
        <source>vzdálenost</source>
        <translation>vzdálenost</translation>
    </message>
</context>
<context>
    <name>trefomat::ui::PosuvnikyOkna</name>
    <message>
        <source>Posunout okno vodorovně</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Posunout okno svisle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>trefomat::ui::TForm1</name>
    <message>
        <source>Unknown error</source>
        <translation>Neznámá chyba</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Neplatná operace v plovoucí řádové čárce</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Dělení nulou v plovoucí řádové čárce</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Přetečení v plovoucí řádové čárce</translation>
    </message>
    <message>
        <source>Floating point error</source>
        <translation>Chyba v plovoucí řádové čárce</translation>
    </message>
    <message>
        <source>The simulation has stopped at time %1: in single precision its clock cannot advance by 10 from there.</source>
        <translation>Simulace se zastavila v čase %1: v jednoduché přesnosti už její hodiny odtud nemohou postoupit o 10.</translation>
    </message>
    <message>
        <source>The numbers of this log have the decimal separator &quot;%1&quot;, not &quot;%2&quot; of your regional settings, so Trajektorije cannot read them. The log is opened unchanged; trefomat-batch check %3 names every line that does not read.</source>
        <translation>Čísla tohoto logu mají desetinný oddělovač „%1“, ne „%2“ podle místního nastavení, a proto je Trajektorije nepřečte. Log je otevřen beze změny; trefomat-batch check %3 vypíše každý řádek, který se nepřečte.</translation>
    </message>
    <message>
        <source>Line %1 of the file %2 is longer than %3 bytes, longer than any log line (lines that long in the file: %4). The box shows the start of each, ending in …, and keeps the whole line: it is saved and drawn unchanged as long as what the box shows of it is not edited.</source>
        <translation>Řádek %1 souboru %2 je delší než %3 bajtů, delší než kterýkoli řádek logu (takto dlouhých řádků je v souboru: %4). Textové pole ukazuje začátek každého z nich zakončený „…“ a uchovává celý řádek: uloží se i nakreslí beze změny, dokud se neupraví to, co z něj pole ukazuje.</translation>
    </message>
    <message>
        <source>Graf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stůl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stůl ve vlastním okně, velký, s rychlostí, stopami a během od začátku</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Běh jde: stisk jej zastaví; Ctrl+R začne znovu od času 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Běh stojí: stisk jej spustí; Ctrl+R začne znovu od času 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening %1</source>
        <translation>Otevírá se %1</translation>
    </message>
    <message>
        <source>The file %1 is text in UTF-16; a log is text in UTF-8. It is not opened, and the log stays as it was; iconv -f UTF-16 -t UTF-8 converts it.</source>
        <translation>Soubor %1 je text v kódování UTF-16; log je text v UTF-8. Neotevře se a log zůstává, jak byl; převede jej iconv -f UTF-16 -t UTF-8.</translation>
    </message>
    <message>
        <source>Line %1 of the file %2 has a zero byte, which no log has: the file is no text, or it is damaged. It is not opened, so that no save can write a cut log over it, and the log stays as it was; trefomat-batch check %2 names the line.</source>
        <translation>Řádek %1 souboru %2 obsahuje nulový bajt, který žádný log nemá: soubor není text, nebo je poškozený. Neotevře se, aby přes něj žádné uložení nemohlo zapsat useknutý log, a log zůstává, jak byl; trefomat-batch check %2 ten řádek vypíše.</translation>
    </message>
    <message>
        <source>Start over from time 0?</source>
        <translation>Začít znovu od času 0?</translation>
    </message>
    <message>
        <source>The log in the main window was edited or opened from a file; the new run replaces it. Uložit saves it first.</source>
        <translation>Log v hlavním okně byl upraven nebo otevřen ze souboru; nový běh jej nahradí. Uložit jej předtím uloží.</translation>
    </message>
    <message>
        <source>Start over</source>
        <translation>Začít znovu</translation>
    </message>
    <message>
        <source>Keep the log</source>
        <translation>Ponechat log</translation>
    </message>
    <message>
        <source>Line %1 of the file %2 has bytes that are not UTF-8, which no log has: the file is text in another encoding, or it is damaged. It is not opened, so that no save can write replacement characters over them, and the log stays as it was; trefomat-batch check %2 names the line, and iconv converts text in another encoding to UTF-8.</source>
        <translation>Řádek %1 souboru %2 obsahuje bajty, které nejsou UTF-8 a které žádný log nemá: soubor je text v jiném kódování, nebo je poškozený. Neotevře se, aby přes ně žádné uložení nemohlo zapsat náhradní znaky, a log zůstává, jak byl; trefomat-batch check %2 ten řádek vypíše a iconv převede text z jiného kódování do UTF-8.</translation>
    </message>
    <message>
        <source>Memory is running short: the log holds %1 lines, some %2 MB, and the system has %3 MB left for it. The run goes on; Uložit saves the log, and Ctrl+R starts over with an empty one.</source>
        <translation>Dochází paměť: log má %1 řádků, asi %2 MB, a systému pro něj zbývá %3 MB. Běh jde dál; Uložit log uloží a Ctrl+R začne znovu s prázdným.</translation>
    </message>
    <message>
        <source>Stůl 200 × 100 se dvěma hrami po dvou koulích</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Záznam poloh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Záznam vzdáleností</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Celková kinetická energie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 on line %2 of the log</source>
        <translation>%1 na řádku %2 záznamu</translation>
    </message>
    <message>
        <source>Trajektorije can read this log with &quot;%1&quot; until another log is opened or the run starts over.</source>
        <translation>Trajektorije mohou tento log číst s „%1“, dokud se neotevře jiný log nebo běh nezačne znovu.</translation>
    </message>
    <message>
        <source>Read with &quot;%1&quot;</source>
        <translation>Číst s „%1“</translation>
    </message>
    <message>
        <source>Keep &quot;%1&quot;</source>
        <translation>Ponechat „%1“</translation>
    </message>
</context>
</TS>
