// Times the browser edition in headless chromium:
//   node bench/web_timing.mjs PAGE [RUNS]
// - the page's size, which it loads whole;
// - ready: from the start of opening the page to CALC usable (the page marks
//   the moment "kurvex-ready"), over RUNS fresh loads;
// - CALC: a click on CALC with the Mode 1 and the Mode 2 sample values, until
//   the table holds the results and the chart is drawn, RUNS times each.
// Prints the median and the spread of each.
import fs from 'node:fs';
import path from 'node:path';

const [pagePath, runsText = '25'] = process.argv.slice(2);
if (!pagePath) {
    console.error('usage: node bench/web_timing.mjs PAGE [RUNS]');
    process.exit(2);
}
process.env.J6_PAGE = path.resolve(pagePath);
const { launchBrowser, openPage } = await import('../tests/web/browser.mjs');
const runs = Number(runsText);

function summary(name, times) {
    const sorted = [...times].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    console.log(`${name}: median ${at(0.5).toFixed(2)} ms (min ${sorted[0].toFixed(2)}, ` +
        `90% ${at(0.9).toFixed(2)}, ${times.length} runs)`);
}

console.log(`page size: ${(fs.statSync(pagePath).size / 1e6).toFixed(3)} MB`);

const browser = await launchBrowser();
try {
    const ready = [];
    for (let i = 0; i < runs; ++i) {
        const { page } = await openPage(browser);
        ready.push(await page.evaluate(() => performance.getEntriesByName('kurvex-ready')[0].startTime));
        await page.close();
    }
    summary('page ready (CALC usable)', ready);

    const { page } = await openPage(browser);
    for (const mode of [1, 2]) {
        await page.select('#mode', String(mode));
        const times = await page.evaluate((count) => {
            const calc = document.getElementById('calc');
            const measured = [];
            for (let i = 0; i < count; ++i) {
                const start = performance.now();
                calc.click();
                measured.push(performance.now() - start);
            }
            return measured;
        }, runs);
        summary(`CALC with the chart drawn, Mode ${mode} sample values`, times);
    }
} finally {
    await browser.close();
}
