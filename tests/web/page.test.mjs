// The page as a person uses it: controls found by role and accessible name,
// the table's cell rules, the error display, the diagram's toggles, colour
// sets and readouts, bad files, the keyboard and the two layouts.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
    byRole, catchDownloads, isAlertShown, launchBrowser, loadPage, openPage, openParameterFile,
    statusOf, temporaryFolder, valueOf,
} from './browser.mjs';


async function selectMode(page, mode) {
    const list = await byRole(page, 'combobox', 'select profile calculation');
    await list.select(String(mode));
}

async function cellInput(page, label) {
    return byRole(page, 'textbox', label);
}

// The colour of a pixel of the chart as the canvas holds it.
async function chartPixel(page, x, y) {
    return page.$eval('#chart', (canvas, px, py) =>
        Array.from(canvas.getContext('2d').getImageData(px, py, 1, 1).data.slice(0, 3)), x, y);
}

async function chartHasColor(page, rgb) {
    return page.$eval('#chart', (canvas, wanted) => {
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        for (let i = 0; i < data.length; i += 4) {
            if (data[i] === wanted[0] && data[i + 1] === wanted[1] && data[i + 2] === wanted[2])
                return true;
        }
        return false;
    }, rgb);
}

describe('The page', () => {
    let browser;
    let page;
    let record;

    before(async () => {
        browser = await launchBrowser();
        ({ page, record } = await openPage(browser));
    });
    after(() => browser?.close());

    test('offers the two modes and builds the table of the one chosen', async () => {
        const items = await page.$$eval('#mode option:not([hidden])', (options) =>
            options.map((option) => option.textContent));
        assert.deepEqual(items, ['Mode1: Profile diagram', 'Mode2: Parameter calculating for positioning']);
        assert.equal(await page.$eval('#calc', (button) => button.disabled), true);
        await selectMode(page, 2);
        assert.equal(await valueOf(page, 'positioning (complete) time'), '10646.000000');
        assert.equal(await valueOf(page, 'max acceleration'), '4000');
        // The hidden rows of Mode 2 are not shown.
        const labels = await page.$$eval('#rows tr', (rows) => rows.map((r) => r.children[0].textContent));
        assert.ok(!labels.includes('travel distance per revolution numerator'));
        await selectMode(page, 1);
        assert.equal(await valueOf(page, 'distance'), '200.000000');
        assert.equal(await valueOf(page, 'acceleration jerk'), '1000000');
    });

    test('whole-number cells take digits only and refuse numbers above 2147483647', async () => {
        await loadPage(page);
        await selectMode(page, 1);
        const acceleration = await cellInput(page, 'acceleration');
        await acceleration.click({ clickCount: 3 });
        await acceleration.type('12a3.5');
        assert.equal(await acceleration.evaluate((input) => input.value), '1235');
        assert.equal((await statusOf(page)).text, "acceleration takes whole numbers only: '.' left out");
        await page.keyboard.press('Enter');
        await acceleration.click({ clickCount: 3 });
        await acceleration.type('3000000000');
        await page.keyboard.press('Enter');
        const status = await statusOf(page);
        assert.match(status.text, /^ERROR:\n3000000000 is too large/);
        assert.ok(isAlertShown(status), JSON.stringify(status));
        assert.equal(await valueOf(page, 'acceleration'), '1235');
    });

    test('CALC fills the results and the drive limits; an error shows white on red', async () => {
        await loadPage(page);
        await selectMode(page, 1);
        await (await byRole(page, 'button', 'CALC')).click();
        assert.equal((await statusOf(page)).text, '');
        assert.equal(await valueOf(page, 'positioning (complete) time'), '0.263246');
        assert.equal(await valueOf(page, 'min velocity'), '1.15741e-05');
        assert.equal(await page.$eval('#total-time', (field) => field.textContent), 't=0.263s [1052]');

        const distance = await cellInput(page, 'distance');
        await distance.click({ clickCount: 3 });
        await distance.type('-5');
        await page.keyboard.press('Enter');
        await (await byRole(page, 'button', 'CALC')).click();
        const status = await statusOf(page);
        assert.equal(status.text, 'ERROR:\ndistance <= 0');
        assert.ok(isAlertShown(status), JSON.stringify(status));
        // The text typed stays as typed; the results show what the run left.
        assert.equal(await valueOf(page, 'distance'), '-5');
        assert.equal(await valueOf(page, 'accelerating time ta'), '0.000000');
        assert.equal(await page.$eval('#total-time', (field) => field.textContent), '');
    });

    test('the readout follows the pointer, also by touch', async () => {
        await loadPage(page);
        await selectMode(page, 1);
        await (await byRole(page, 'button', 'CALC')).click();
        const box = await (await page.$('#chart')).boundingBox();
        await page.mouse.move(box.x + 1, box.y + box.height / 2);
        assert.equal(await page.$eval('#readout-time', (field) => field.textContent), '0.0000');
        await page.mouse.move(box.x + box.width - 1, box.y + box.height / 2);
        assert.equal(await page.$eval('#readout-time', (field) => field.textContent), '0.2632');
        const values = await page.$$eval('#curves .readout', (fields) => fields.map((f) => f.textContent));
        assert.deepEqual(values, ['0', '0', '0.000000', '200.000000']);
        await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
        const time = Number(await page.$eval('#readout-time', (field) => field.textContent));
        assert.ok(time > 0.1 && time < 0.16, `time ${time} under the middle of the chart`);
    });

    test('the toggles show, hide and highlight curves; the markers switch', async () => {
        await loadPage(page);
        await selectMode(page, 1);
        await (await byRole(page, 'button', 'CALC')).click();
        const green = [0, 255, 0];
        assert.equal(await chartHasColor(page, green), false, 'distance hidden at first');
        await (await byRole(page, 'checkbox', 'Show/hide curve Distance [units]')).click();
        assert.equal(await chartHasColor(page, green), true);
        const speed = await byRole(page, 'button', 'Speed [units/s]');
        assert.equal(await speed.evaluate((button) => button.getAttribute('aria-pressed')), 'true');
        await speed.click();
        assert.equal(await speed.evaluate((button) => button.getAttribute('aria-pressed')), 'false');
        const markers = await byRole(page, 'checkbox', 'Show/hide time');
        await markers.click();
        assert.equal(await markers.evaluate((box) => box.checked), true);
    });

    test('the options menu switches the colour set', async () => {
        await loadPage(page);
        await selectMode(page, 1);
        await (await byRole(page, 'button', 'CALC')).click();
        assert.deepEqual(await chartPixel(page, 20, 1), [0, 0, 255]);
        await (await byRole(page, 'button', 'options')).click();
        await (await byRole(page, 'menuitem', 'use colorset 1')).click();
        assert.deepEqual(await chartPixel(page, 20, 1), [255, 255, 255]);
        const jerkSample = await page.$eval('#curves .swatch', (swatch) => getComputedStyle(swatch).backgroundColor);
        assert.equal(jerkSample, 'rgb(0, 0, 255)');
        await (await byRole(page, 'button', 'options')).click();
        await (await byRole(page, 'menuitem', 'use colorset 0 [standard]')).click();
        assert.deepEqual(await chartPixel(page, 20, 1), [0, 0, 255]);
    });

    test('Tab runs through the table and reaches CALC; Enter commits a cell', async () => {
        await loadPage(page);
        await selectMode(page, 1);
        const remark = await cellInput(page, 'remark');
        await remark.click({ clickCount: 3 });
        await page.keyboard.type('by keyboard');
        await page.keyboard.press('Tab');
        const focused = await page.evaluate(() => document.activeElement.textContent);
        assert.equal(focused, 'CALC');
        await page.keyboard.press('Enter');
        assert.equal(await page.$eval('#caption', (caption) => caption.textContent), 'JAVS profile - by keyboard');
    });

    test('every control has an accessible name', async () => {
        const unnamed = await page.evaluate(() => {
            const controls = document.querySelectorAll('button, input, select, [role="menuitem"]');
            return Array.from(controls).filter((control) => {
                if (control.closest('[hidden]'))
                    return false;
                const label = control.getAttribute('aria-label') || control.textContent.trim() ||
                    control.labels?.[0]?.textContent.trim();
                return !label;
            }).map((control) => control.outerHTML);
        });
        assert.deepEqual(unnamed, []);
    });

    test('a parameter file dropped onto the page opens as from the chooser', async () => {
        await loadPage(page);
        await page.evaluate(() => {
            const text = '[input]\nCalcMode=2\n[MODE2]\nPosTime=500\nREM=dropped\n';
            const data = new DataTransfer();
            data.items.add(new File([text], 'dropped.ini', { type: 'text/plain' }));
            document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
        });
        await page.waitForFunction(() => document.querySelector('#status').textContent !== '');
        assert.equal((await statusOf(page)).text, 'Parameter file opened:\ndropped.ini');
        assert.equal(await page.$eval('#mode', (list) => list.value), '2');
        assert.equal(await valueOf(page, 'positioning (complete) time'), '500.000000');
        assert.equal(await valueOf(page, 'remark'), 'dropped');
    });

    test('a binary or a huge file gives the program\'s message and changes nothing', async () => {
        await selectMode(page, 2);
        const before = await page.$$eval('#rows tr', (rows) => rows.map((r) => r.textContent));
        const folder = temporaryFolder('j6-bad-');
        const binary = path.join(folder, 'photo.ini');
        const bytes = Buffer.alloc(4096);
        for (let i = 0; i < bytes.length; ++i)
            bytes[i] = (i * 7919) & 0xff;
        fs.writeFileSync(binary, bytes);
        const huge = path.join(folder, 'huge.ini');
        const descriptor = fs.openSync(huge, 'w');
        const block = Buffer.alloc(1 << 20, 'x;=[]\n');
        for (let i = 0; i < 100; ++i)
            fs.writeSync(descriptor, block);
        fs.closeSync(descriptor);
        for (const [file, name] of [[binary, 'photo.ini'], [huge, 'huge.ini']]) {
            await openParameterFile(page, file);
            await page.waitForFunction((shown) => document.querySelector('#status')
                .textContent.includes(shown), { timeout: 60000 }, name);
            const status = await statusOf(page);
            assert.equal(status.text, name === 'huge.ini'
                ? 'cannot read huge.ini: larger than 16 MiB, far more than any parameter file holds'
                : `${name} names no calculation mode (CalcMode 1 or 2)`);
            assert.ok(isAlertShown(status), JSON.stringify(status));
            assert.deepEqual(await page.$$eval('#rows tr', (rows) => rows.map((r) => r.textContent)), before);
            // Still answering.
            assert.equal(await page.evaluate(() => 1 + 1), 2);
        }
        fs.rmSync(folder, { recursive: true });
    });

    test('saves the parameter file and the chart, copies the table', async () => {
        await loadPage(page);
        const download = await catchDownloads(browser);
        await selectMode(page, 1);
        await (await byRole(page, 'button', 'CALC')).click();
        const saved = await download(async () => (await byRole(page, 'button', 'Save parameter file')).click());
        assert.equal(saved.name, 'KurvexParameters.ini');
        assert.match(saved.bytes.toString('latin1'), /^\[input\]\r?\nCalcMode=1\r?\n/);
        const png = await download(async () => (await byRole(page, 'button', 'Save chart as PNG')).click());
        assert.match(png.name, /^KurvexChart_\d{8}_\d{4}\.png$/);
        assert.deepEqual([...png.bytes.subarray(1, 4)], [0x50, 0x4e, 0x47]);
        const svg = await download(async () => (await byRole(page, 'button', 'Save chart as SVG')).click());
        assert.match(svg.name, /\.svg$/);
        assert.match(svg.bytes.toString('utf8'), /<svg [^>]*width="\d+"[\s\S]*<polyline[\s\S]*<\/svg>/);

        await page.evaluate(() => {
            window.copied = null;
            navigator.clipboard.writeText = async (text) => { window.copied = text; };
        });
        await (await byRole(page, 'button', 'Copy table')).click();
        const copied = await page.evaluate(() => window.copied);
        assert.match(copied, /^distance\t200\.000000\tunits\n/m);
        assert.match(copied, /^positioning \(complete\) time\t0\.263246\ts\n/m);
    });

    test('nothing was fetched and nothing went wrong', () => {
        assert.deepEqual(record.requests.filter((url) => !url.startsWith('file:')), []);
        assert.deepEqual(record.errors, []);
    });
});

test('a wide window shows the table beside the diagram, a narrow one above it', async () => {
    const browser = await launchBrowser();
    try {
        for (const [width, beside] of [[1400, true], [800, false]]) {
            const { page } = await openPage(browser, { width, height: 900 });
            const table = await (await page.$('#main-window')).boundingBox();
            const diagram = await (await page.$('#diagram')).boundingBox();
            if (beside)
                assert.ok(diagram.x >= table.x + table.width, `${width}: beside`);
            else
                assert.ok(diagram.y >= table.y + table.height, `${width}: below`);
            await page.close();
        }
    } finally {
        await browser.close();
    }
});
