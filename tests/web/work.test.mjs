// The user's work in the page: a saved file keeps everything the table does
// not own, nothing replaces an edited table without asking, the export pairs
// the table with its own calculation only, and typed text is never read as
// something else.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
    byRole, catchDownloads, launchBrowser, loadPage, openPage, openParameterFile, statusOf,
    temporaryFolder, typeInto, valueOf,
} from './browser.mjs';

const gantry = '; axis 2 of the gantry\n[input]\nCalcMode=1\nOperator=J. Doe\n\n' +
    '[MODE1]\nWay=200\nVelocity=1000\nAcceleration=40000\nDecceleration=40000\n' +
    'AccJerk=1000000\nDecJerk=1000000\nUnitsPerRevolution=1\nREM=axis 2\n\n' +
    '; fixed time\n[MODE2]\nPosTime=500\nWayNumerator=1\nWayDenominator=1\nMaxMotorVelocity=20\n' +
    'MaxVel=2000\nMaxAcc=40000\nDistance=300\nPeriodOfAcc=30\nPeriodOfDec=30\n' +
    'UnitsPerRevolution=2\nREM=positioning\n';

async function openAndWait(page, file) {
    await openParameterFile(page, file);
    await page.waitForFunction((name) =>
        document.querySelector('#status').textContent.includes(name), {}, path.basename(file));
}

describe('The user\'s work in the page', () => {
    let browser;
    let page;
    let record;
    let download;
    let folder;
    let gantryFile;

    before(async () => {
        folder = temporaryFolder('j6-work-');
        gantryFile = path.join(folder, 'gantry.ini');
        fs.writeFileSync(gantryFile, gantry);
        browser = await launchBrowser();
        download = await catchDownloads(browser);
        ({ page, record } = await openPage(browser));
    });
    after(async () => {
        await browser?.close();
        fs.rmSync(folder, { recursive: true, force: true });
    });

    test('a save keeps the file whole and changes only the table\'s values and mode', async () => {
        await loadPage(page);
        await openAndWait(page, gantryFile);
        const list = await byRole(page, 'combobox', 'select profile calculation');
        await list.select('2');
        // The file's own Mode 2 values, not the calculator's start values.
        assert.equal(await valueOf(page, 'positioning (complete) time'), '500.000000');
        assert.equal(await valueOf(page, 'remark'), 'positioning');
        await typeInto(page, 'positioning (complete) time', '600');
        const saved = await download(async () => (await byRole(page, 'button', 'Save parameter file')).click());
        assert.equal(saved.name, 'gantry.ini');
        assert.equal(saved.bytes.toString('latin1'),
            gantry.replace('CalcMode=1', 'CalcMode=2').replace('PosTime=500', 'PosTime=600'));
    });

    test('nothing replaces an edited table without asking', async () => {
        await loadPage(page);
        await openAndWait(page, gantryFile);
        await typeInto(page, 'distance', '250');
        // Another file: Cancel keeps the table, Discard lets it go.
        const other = path.join(folder, 'other.ini');
        fs.writeFileSync(other, '[input]\nCalcMode=1\n[MODE1]\nWay=7\n');
        await openParameterFile(page, other);
        await page.waitForSelector('#unsaved[open]');
        assert.match(await page.$eval('#unsaved-text', (text) => text.textContent),
            /^The table differs from the parameter file\ngantry\.ini\n\nSave the changes before opening another file\?$/);
        await page.keyboard.press('c');
        await page.waitForSelector('#unsaved:not([open])');
        assert.equal(await valueOf(page, 'distance'), '250');
        // A mode switch asks too.
        const list = await byRole(page, 'combobox', 'select profile calculation');
        await list.select('2');
        await page.waitForSelector('#unsaved[open]');
        await (await byRole(page, 'button', 'Cancel')).click();
        // The list goes back to the table's mode once the question has closed.
        await page.waitForFunction(() => document.querySelector('#mode').value === '1');
        assert.equal(await valueOf(page, 'distance'), '250');
        // Leaving or reloading the page asks the browser to ask.
        const prevented = await page.evaluate(() => {
            const event = new Event('beforeunload', { cancelable: true });
            window.dispatchEvent(event);
            return event.defaultPrevented;
        });
        assert.equal(prevented, true);
        await openParameterFile(page, other);
        await page.waitForSelector('#unsaved[open]');
        await page.keyboard.press('d');
        await page.waitForFunction(() => document.querySelector('#status').textContent.includes('other.ini'));
        assert.equal(await valueOf(page, 'distance'), '7.000000');
    });

    test('looking at the other mode after CALC changes nothing and asks nothing', async () => {
        await loadPage(page);
        await openAndWait(page, gantryFile);
        await (await byRole(page, 'button', 'CALC')).click();
        const list = await byRole(page, 'combobox', 'select profile calculation');
        await list.select('2');
        assert.equal(await valueOf(page, 'remark'), 'positioning');
        await list.select('1');
        assert.equal(await page.$('#unsaved[open]'), null);
        assert.equal(await page.$eval('#mode', (mode) => mode.value), '1');
    });

    test('the export belongs to the calculation of the table as it stands', async () => {
        await loadPage(page);
        const list = await byRole(page, 'combobox', 'select profile calculation');
        await list.select('2');
        const exportButton = await byRole(page, 'button', 'Export calculated values to csv file');
        assert.equal(await exportButton.evaluate((button) => button.disabled), true);
        const calc = await byRole(page, 'button', 'CALC');
        await calc.click();
        assert.equal(await exportButton.evaluate((button) => button.disabled), false);
        // An edit empties the results; the export says so and writes nothing.
        await typeInto(page, 'positioning (complete) time', '1.000000');
        assert.equal(await valueOf(page, 'accelerating jerk'), '');
        assert.equal(await valueOf(page, 'min velocity'), '');
        await exportButton.click();
        const refused = await statusOf(page);
        assert.match(refused.text, /^nothing exported: .*press CALC first$/);
        // A failed run exports what the batch tool writes for the same table.
        await calc.click();
        assert.match((await statusOf(page)).text, /^ERROR:\n/);
        assert.equal(await page.$eval('#readout-time', (field) => field.textContent), '');
        const exported = await download(() => exportButton.click());
        const file = path.join(folder, 'short.ini');
        fs.writeFileSync(file, '[input]\nCalcMode=2\n[MODE2]\nPosTime=1\nREM=sample 1\n');
        const out = path.join(folder, 'out');
        try {
            execFileSync(process.env.J6_BATCH, ['--decimal-point', '.', '-o', out, file]);
        } catch (error) {
            assert.equal(error.status, 1, String(error.stderr));
        }
        assert.equal(exported.bytes.toString('latin1'),
            fs.readFileSync(path.join(out, 'short.csv')).toString('latin1'));
    });

    test('typed text is read as typed or refused with a word', async () => {
        await loadPage(page);
        const list = await byRole(page, 'combobox', 'select profile calculation');
        await list.select('1');
        await page.select('#separator', ',');
        await typeInto(page, 'distance', '1,5');
        assert.equal(await valueOf(page, 'distance'), '1.5');
        await page.select('#separator', '.');
        await typeInto(page, 'distance', '12abc');
        assert.equal((await statusOf(page)).text,
            'ERROR:\ndistance takes numbers only: \'abc\' of "12abc" not understood');
        assert.equal(await valueOf(page, 'distance'), '1.5');
        // Corrected, the cell takes it and the message goes.
        await typeInto(page, 'distance', '300');
        assert.equal((await statusOf(page)).text, '');
        // Escape takes back what was typed since the last commit.
        await typeInto(page, 'velocity', '7', 'Escape');
        assert.equal(await valueOf(page, 'velocity'), '1000.000000');
        // The remark takes only what a parameter file can hold, and says so
        // while the edit lasts.
        await typeInto(page, 'remark', 'ok \u{1F600}', null);
        assert.equal((await statusOf(page)).text,
            'remark takes Windows-1252 characters only: \'\u{1F600}\' (U+1F600) left out');
        await page.keyboard.press('Enter');
        assert.equal(await valueOf(page, 'remark'), 'ok ');
        assert.equal((await statusOf(page)).text, '');
    });

    test('an input method composes into a selected whole-number cell', async () => {
        await loadPage(page);
        const list = await byRole(page, 'combobox', 'select profile calculation');
        await list.select('1');
        const input = await byRole(page, 'textbox', 'acceleration');
        await input.click({ clickCount: 3 });
        const cdp = await page.createCDPSession();
        // The input method shows full-width digits while it composes, and
        // commits plain ones.
        for (const text of ['\uFF11', '\uFF11\uFF12'])
            await cdp.send('Input.imeSetComposition', { text, selectionStart: text.length, selectionEnd: text.length });
        await cdp.send('Input.insertText', { text: '12' });
        await page.keyboard.press('Enter');
        assert.equal(await valueOf(page, 'acceleration'), '12');
    });

    test('a huge result leaves the table within the screen', async () => {
        await loadPage(page);
        const file = path.join(folder, 'huge.ini');
        fs.writeFileSync(file, '[input]\nCalcMode=1\n[MODE1]\nWay=1e308\nVelocity=1e300\n');
        await openAndWait(page, file);
        await (await byRole(page, 'button', 'CALC')).click();
        const widths = await page.evaluate(() => ({
            table: document.querySelector('#table').getBoundingClientRect().right,
            screen: document.documentElement.clientWidth,
        }));
        assert.ok(widths.table <= widths.screen, JSON.stringify(widths));
    });

    test('nothing was fetched and nothing went wrong', () => {
        assert.deepEqual(record.requests.filter((url) => !url.startsWith('file:')), []);
        assert.deepEqual(record.errors, []);
    });
});
