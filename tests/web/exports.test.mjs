// The page's CSV export, byte for byte the batch tool's export of the same
// parameter file on the same day, for the two examples and generated files
// of both modes and of the errors, with the decimal point of en-US and the
// comma of de-DE.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
    byRole, catchDownloads, launchBrowser, loadPage, openPage, openParameterFile, statusOf,
    temporaryFolder,
} from './browser.mjs';

const examples = process.env.J6_EXAMPLES;

// A small seeded generator, so that every run tries the same files.
function random(seed) {
    let state = seed >>> 0;
    return () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

function between(next, low, high, decimals = 3) {
    return (low + next() * (high - low)).toFixed(decimals);
}

function mode1File(values) {
    return '[input]\r\nCalcMode=1\r\n[MODE1]\r\n' +
        Object.entries(values).map(([key, value]) => `${key}=${value}\r\n`).join('');
}

function mode2File(values) {
    return '[input]\nCalcMode=2\n[MODE2]\n' +
        Object.entries(values).map(([key, value]) => `${key}=${value}\n`).join('');
}

// 24 moves of each mode over the ranges the drive takes, then the files a
// user gets wrong: zeros, negatives, text, limits, missing keys and sections.
function generatedFiles() {
    const next = random(20240611);
    const files = {};
    for (let i = 0; i < 24; ++i) {
        files[`m1_${i}.ini`] = mode1File({
            Way: between(next, 0.5, 5000),
            Velocity: between(next, 5, 1500),
            Acceleration: Math.round(Number(between(next, 500, 200000))),
            Decceleration: Math.round(Number(between(next, 500, 200000))),
            AccJerk: Math.round(Number(between(next, 20000, 20000000))),
            DecJerk: Math.round(Number(between(next, 20000, 20000000))),
            UnitsPerRevolution: [1, 2, 0.5, 10][i % 4],
            REM: `generated move ${i}`,
        });
        files[`m2_${i}.ini`] = mode2File({
            PosTime: between(next, 200, 20000),
            Distance: between(next, 1, 2000),
            MaxVel: between(next, 10, 500),
            MaxAcc: Math.round(Number(between(next, 200, 50000))),
            PeriodOfAcc: [50, 30, 0, 10, 45][i % 5],
            PeriodOfDec: [50, 20, 0, 35, 5][i % 5],
            UnitsPerRevolution: [1, 2, 0.25][i % 3],
            REM: `generated positioning ${i}`,
        });
    }
    Object.assign(files, {
        'e_way0.ini': mode1File({ Way: 0, REM: 'no distance' }),
        'e_negative.ini': mode1File({ Way: 200, Velocity: -5 }),
        'e_text.ini': mode1File({ Way: 'abc', Velocity: '2,5' }),
        'e_fast.ini': mode1File({ Way: 200, Velocity: 1e9, Acceleration: 4000 }),
        'e_upr0.ini': mode1File({ UnitsPerRevolution: 0 }),
        'e_defaults.ini': '[input]\nCalcMode=1\n',
        'e_short.ini': mode2File({ PosTime: 10, REM: 'too short' }),
        'e_acc0.ini': mode2File({ MaxAcc: 0 }),
        'e_periods.ini': mode2File({ PeriodOfAcc: 80, PeriodOfDec: 60 }),
        'e_remark.ini': mode1File({ REM: 'Gr\xf6\xdfe; 1.5 "x" ' + 'long '.repeat(60) }),
    });
    return files;
}

for (const language of ['en-US', 'de-DE']) {
    describe(`Export in ${language}`, () => {
        const separator = language === 'de-DE' ? ',' : '.';
        const folder = temporaryFolder('j6-exports-');
        const batchOut = path.join(folder, 'batch');
        const files = [path.join(examples, 'mode1.ini'), path.join(examples, 'mode2.ini')];
        let browser;
        let opened;
        let download;

        before(async () => {
            for (const [name, text] of Object.entries(generatedFiles())) {
                fs.writeFileSync(path.join(folder, name), Buffer.from(text, 'latin1'));
                files.push(path.join(folder, name));
            }
            try {
                execFileSync(process.env.J6_BATCH,
                    ['--decimal-point', separator, '-j', '2', '-o', batchOut, ...files]);
            } catch (error) {
                // Status 1: calculations that failed, whose exports carry the error.
                assert.equal(error.status, 1, String(error.stderr));
            }
            browser = await launchBrowser();
            download = await catchDownloads(browser);
            opened = await openPage(browser, { language });
        });
        after(async () => {
            await browser?.close();
            fs.rmSync(folder, { recursive: true, force: true });
        });

        test('the separator follows the language', async () => {
            await opened.page.waitForSelector('#separator[data-chosen]');
            const chosen = await opened.page.$eval('#separator', (list) => list.value);
            assert.equal(chosen, separator);
        });

        test(`every file's export is the batch tool's, byte for byte`, async () => {
            assert.ok(files.length >= 52);
            const { page } = opened;
            for (const file of files) {
                const name = path.basename(file);
                // Each file in a page opened afresh, as the batch tool runs each
                // in a calculator of its own: a failed Mode 2 run would keep
                // the profile of the run before it, as the window's does.
                await loadPage(page);
                const calc = await byRole(page, 'button', 'CALC');
                const exportButton = await byRole(page, 'button', 'Export calculated values to csv file');
                await openParameterFile(page, file);
                await page.waitForFunction((shown) => document.querySelector('[role="status"]')
                    .textContent.startsWith(`Parameter file opened:\n${shown}`), {}, name);
                await calc.click();
                const exported = await download(() => exportButton.click());
                assert.match(exported.name, /^KurvexExport_\d{8}_\d{4}\.csv$/);
                const expected = fs.readFileSync(path.join(batchOut, name.replace(/\.ini$/, '.csv')));
                assert.ok(exported.bytes.equals(expected), `${name}: the page's export differs`);
            }
        });

        test('nothing was fetched and nothing went wrong', () => {
            assert.deepEqual(opened.record.requests.filter((url) => !url.startsWith('file:')), []);
            assert.deepEqual(opened.record.errors, []);
        });
    });
}

test('a file that names no mode leaves the table and says so', async () => {
    const browser = await launchBrowser();
    try {
        const { page } = await openPage(browser);
        const folder = temporaryFolder('j6-nomode-');
        const file = path.join(folder, 'none.ini');
        fs.writeFileSync(file, '[input]\nCalcMode=7\n');
        await openParameterFile(page, file);
        await page.waitForFunction(() => document.querySelector('[role="status"]').textContent !== '');
        const status = await statusOf(page);
        assert.equal(status.text, 'none.ini names no calculation mode (CalcMode 1 or 2)');
        assert.equal(await page.$$eval('#rows tr', (rows) => rows.length), 0);
        fs.rmSync(folder, { recursive: true });
    } finally {
        await browser.close();
    }
});
