// The printed report: the browser's PDF of the page is one A4 or Letter page
// with the program and its version, the date, the file and the remark, the
// table as the page shows it, and the four curves as plots with numbers on
// their axes (read back with poppler's pdftotext), drawn where the plots
// stand (rendered with pdftoppm).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
    byRole, calculate, loadPage, openParameterFile, openWithFiles, typeInto,
} from './browser.mjs';

const gantry = '[input]\nCalcMode=1\n[MODE1]\nWay=200\nVelocity=1000\nAcceleration=40000\n' +
    'Decceleration=40000\nAccJerk=1000000\nDecJerk=1000000\nUnitsPerRevolution=1\nREM=axis 2 \u00b2\n';

// The printed plots' curves (the chart's white colour set).
const curveColors = {
    jerk: [0, 0, 255],
    acceleration: [192, 0, 0],
    speed: [255, 0, 0],
    distance: [0, 255, 0],
};

function pageCount(pdf) {
    return Number(execFileSync('pdfinfo', [pdf]).toString().match(/^Pages:\s+(\d+)/m)[1]);
}

function textOf(pdf) {
    return execFileSync('pdftotext', ['-layout', pdf, '-']).toString();
}

// The first page rendered at the resolution: width, height and RGB bytes.
function pixelsOf(pdf, resolution = 100) {
    const ppm = execFileSync('pdftoppm', ['-r', String(resolution), '-f', '1', '-l', '1', pdf],
        { maxBuffer: 64 << 20 });
    const header = ppm.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
    return { width: Number(header[1]), height: Number(header[2]), bytes: ppm.subarray(header[0].length) };
}

// Where the pixels of each colour lie: their count and their mean place as
// shares of the page's width and height. The mean stands in the plot that
// holds the curve, whatever few pixels elsewhere blend into the colour.
function colorSpots({ width, height, bytes }, colors) {
    const spots = Object.fromEntries(Object.keys(colors).map((name) => [name, { count: 0, x: 0, y: 0 }]));
    for (let y = 0; y < height; ++y) {
        for (let x = 0; x < width; ++x) {
            const i = 3 * (y * width + x);
            for (const [name, [r, g, b]] of Object.entries(colors)) {
                if (Math.abs(bytes[i] - r) + Math.abs(bytes[i + 1] - g) + Math.abs(bytes[i + 2] - b) > 12)
                    continue;
                const spot = spots[name];
                ++spot.count;
                spot.x += x / width;
                spot.y += y / height;
            }
        }
    }
    for (const spot of Object.values(spots)) {
        spot.x /= spot.count || 1;
        spot.y /= spot.count || 1;
    }
    return spots;
}

describe('The printed report', () => {
    let fixture;
    let page;
    let record;
    let folder;

    before(async () => {
        fixture = await openWithFiles({ 'gantry.ini': Buffer.from(gantry, 'latin1') },
            { width: 1366, height: 768 });
        ({ page, record, folder } = fixture);
    });
    after(() => fixture?.close());

    async function print(name, format) {
        const pdf = path.join(folder, name);
        await page.pdf({ path: pdf, format });
        return pdf;
    }

    test('one page of the table as shown and the four curves with numeric axes', async () => {
        await openParameterFile(page, path.join(folder, 'gantry.ini'));
        await page.waitForFunction(() => document.querySelector('#status').textContent.includes('gantry'));
        await (await byRole(page, 'button', 'CALC')).click();
        const shown = await page.$$eval('#rows tr', (rows) => rows.map((row) =>
            [...row.children].map((cell) => cell.querySelector('input')?.value ?? cell.textContent)));
        const version = execFileSync(process.env.J6_BATCH, ['--version']).toString().trim().split(' ').at(-1);
        const today = new Date();
        const date = [today.getFullYear(), today.getMonth() + 1, today.getDate()]
            .map((part, i) => String(part).padStart(i === 0 ? 4 : 2, '0')).join('-');

        for (const format of ['A4', 'Letter']) {
            const pdf = await print(`gantry-${format}.pdf`, format);
            assert.equal(pageCount(pdf), 1, format);
            const text = textOf(pdf);
            for (const line of [`J6 Kurvex - V ${version}`, 'Mode1: Profile diagram', `Printed: ${date}`,
                'Parameter file: gantry.ini', 'Remark: axis 2 \u00b2'])
                assert.ok(text.includes(line), `${format}: ${line}`);
            // Every row as the page shows it: name, value and unit on one line.
            for (const [label, value, unit] of shown) {
                const row = new RegExp(`${label.replace(/[()./]/g, '\\$&')}\\s+${value.replace(/[.+]/g, '\\$&')}\\s+${unit.replace(/[./]/g, '\\$&')}`);
                assert.match(text, row, `${format}: row ${label}`);
            }
            // The plots' titles and units, the time axis and its numbers; the
            // distance axis reaches the move's 200 units.
            for (const title of ['Jerk [units/s³]', 'Acceleration [units/s²]', 'Speed [units/s]', 'Distance [units]'])
                assert.ok(text.includes(title), `${format}: ${title}`);
            assert.equal(text.match(/time \[s\]/g).length, 4);
            assert.match(text, /\b0\s+0\.05\s+0\.1\s+0\.15\s+0\.2\s+0\.25\b/);
            assert.match(text, /\b200\b[\s\S]*\b100\b/);
        }

        // Each curve in its own plot under the table: jerk and acceleration
        // above speed and distance, the first of each pair on the left.
        const picture = pixelsOf(await print('gantry.pdf', 'A4'));
        const spots = colorSpots(picture, curveColors);
        for (const [name, spot] of Object.entries(spots))
            assert.ok(spot.count > 200, `${name}: ${spot.count} pixels`);
        const where = JSON.stringify(spots);
        assert.ok(spots.jerk.x < 0.5 && spots.speed.x < 0.5, where);
        assert.ok(spots.acceleration.x > 0.5 && spots.distance.x > 0.5, where);
        assert.ok(spots.jerk.y < spots.speed.y && spots.acceleration.y < spots.distance.y, where);
        assert.ok(spots.jerk.y > 0.4 && spots.acceleration.y > 0.4, where);
    });

    test('an error is printed, and no curve of an earlier calculation', async () => {
        await loadPage(page);
        await calculate(page, 2);
        await typeInto(page, 'positioning (complete) time', '1');
        await calculate(page);
        const error = await page.$eval('#status', (status) => status.textContent);
        assert.match(error, /^ERROR:\n/);
        const pdf = await print('error.pdf', 'Letter');
        assert.equal(pageCount(pdf), 1);
        const text = textOf(pdf);
        assert.ok(text.includes('Mode2: Parameter calculating for positioning'));
        assert.ok(text.includes('Parameter file: none'));
        assert.ok(text.includes(error.split('\n')[1].slice(0, 40)), text);
        assert.ok(text.includes('No profile calculated for the table as it stands.'));
        const spots = colorSpots(pixelsOf(pdf), curveColors);
        for (const [name, spot] of Object.entries(spots))
            assert.equal(spot.count, 0, name);
    });

    test('the page\'s button prints', async () => {
        await page.evaluate(() => {
            window.printed = 0;
            window.print = () => { window.printed += 1; };
        });
        await (await byRole(page, 'button', 'Print report')).click();
        assert.equal(await page.evaluate(() => window.printed), 1);
    });

    test('nothing went wrong', () => {
        assert.deepEqual(record.errors, []);
    });
});
