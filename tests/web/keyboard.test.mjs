// The page by keyboard and for a screen reader: the window's keys, a run
// without a pointer, the focus ring on every control, the chart's readout by
// the arrow keys and its text alternative, row headers, alerts and quiet
// readouts.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, describe, test } from 'node:test';

import {
    byRole, calculate, chooserOpenedBy, contrastRatio, launchBrowser, loadPage, openPage, openWithFiles,
    statusOf, typeInto, valueOf,
} from './browser.mjs';

const gantry = '[input]\nCalcMode=1\n[MODE1]\nWay=300\nVelocity=1500\nAcceleration=40000\n' +
    'Decceleration=40000\nAccJerk=1000000\nDecJerk=1000000\nUnitsPerRevolution=1\nREM=axis 2\n';

async function press(page, keys) {
    const modifiers = keys.slice(0, -1);
    for (const modifier of modifiers)
        await page.keyboard.down(modifier);
    await page.keyboard.press(keys.at(-1));
    for (const modifier of modifiers.reverse())
        await page.keyboard.up(modifier);
}

// Whether the browser was kept from its own action for the last key.
async function lastKeyPrevented(page) {
    return page.evaluate(() => window.lastKeyPrevented);
}

async function tabTo(page, matches, most = 80) {
    for (let i = 0; i < most; ++i) {
        await page.keyboard.press('Tab');
        if (await page.evaluate(matches))
            return;
    }
    throw new Error(`Tab never reached ${matches}`);
}

describe('The page by keyboard', () => {
    let fixture;
    let page;
    let record;
    let download;
    let gantryFile;

    before(async () => {
        fixture = await openWithFiles({ 'gantry.ini': gantry }, { width: 1366, height: 768 });
        ({ page, record, download } = fixture);
        gantryFile = fixture.paths['gantry.ini'];
    });
    after(() => fixture?.close());

    async function watchKeys() {
        await page.evaluate(() => {
            // After the page's own handlers: what the browser would be left to do.
            window.addEventListener('keydown', (event) => {
                window.lastKeyPrevented = event.defaultPrevented;
            });
        });
    }

    test('Ctrl+O opens, Alt+C calculates, Ctrl+S saves, F1 tells the version', async () => {
        await loadPage(page);
        await watchKeys();
        // Nothing to save yet: still no page saved by the browser.
        await press(page, ['Control', 's']);
        assert.equal(await lastKeyPrevented(page), true);

        const chooser = await chooserOpenedBy(page, () => press(page, ['Control', 'o']));
        assert.equal(await lastKeyPrevented(page), true);
        await chooser.accept([gantryFile]);
        await page.waitForFunction(() => document.querySelector('#status').textContent.includes('gantry.ini'));
        assert.equal(await valueOf(page, 'distance'), '300.000000');

        await press(page, ['Alt', 'c']);
        assert.equal(await lastKeyPrevented(page), true);
        // 300 units at up to 1500 units/s: the move's time is no longer empty.
        assert.match(await valueOf(page, 'positioning (complete) time'), /^0\.\d{6}$/);

        // What is typed into a cell is saved, Enter or not.
        await typeInto(page, 'velocity', '1200', null);
        const saved = await download(() => press(page, ['Control', 's']));
        assert.equal(saved.name, 'gantry.ini');
        assert.equal(saved.bytes.toString('latin1'), gantry.replace('Velocity=1500', 'Velocity=1200'));

        const version = execFileSync(process.env.J6_BATCH, ['--version']).toString().trim().split(' ').at(-1);
        await (await byRole(page, 'button', 'CALC')).focus();
        await press(page, ['F1']);
        assert.equal(await lastKeyPrevented(page), true);
        await page.waitForSelector('#about[open]');
        assert.deepEqual(await page.$eval('#about', (about) => [
            about.querySelector('h2').textContent, about.querySelector('p').textContent,
        ]), ['J6 Kurvex', `V ${version}`]);
        assert.equal(await page.$eval('#program', (heading) => heading.textContent), `J6 Kurvex  - V ${version}`);
        // Escape closes it; the keyboard is back where it was.
        await page.keyboard.press('Escape');
        await page.waitForSelector('#about:not([open])');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'calc');
    });

    test('a keyboard alone chooses, edits, calculates and reads the chart', async () => {
        await loadPage(page);
        await tabTo(page, () => document.activeElement.id === 'mode');
        await page.keyboard.press('ArrowDown');
        assert.equal(await page.$eval('#mode', (mode) => mode.value), '1');
        await tabTo(page, () => document.activeElement.getAttribute('aria-label') === 'distance');
        await page.keyboard.down('Control');
        await page.keyboard.press('a');
        await page.keyboard.up('Control');
        await page.keyboard.type('100');
        await page.keyboard.press('Enter');
        await press(page, ['Alt', 'c']);
        const total = await valueOf(page, 'positioning (complete) time');

        // The chart: the arrows move its readout, which it says as its value.
        await tabTo(page, () => document.activeElement.id === 'chart');
        const chart = () => page.$eval('#chart', (canvas) => ({
            time: document.getElementById('readout-time').textContent,
            speed: document.querySelectorAll('#curves .readout')[2].textContent,
            distance: document.querySelectorAll('#curves .readout')[3].textContent,
            now: canvas.getAttribute('aria-valuenow'),
            max: Number(canvas.getAttribute('aria-valuemax')),
            spoken: canvas.getAttribute('aria-valuetext'),
            line: !document.getElementById('readout-line').hidden,
        }));
        await page.keyboard.press('End');
        let shown = await chart();
        // The end of the move: its whole time, at rest at its distance.
        assert.equal(Number(shown.time).toFixed(3), Number(total).toFixed(3));
        assert.equal(shown.distance, '100.000000');
        assert.equal(shown.speed, '0.000000');
        assert.equal(shown.now, shown.time);
        assert.ok(Math.abs(shown.max - Number(total)) < 1e-6, `${shown.max} ${total}`);
        assert.ok(shown.line);
        assert.equal(shown.spoken,
            `${shown.time} s: Jerk 0 units/s³, Acceleration 0 units/s², Speed 0.000000 units/s, Distance 100.000000 units`);
        await page.keyboard.press('Home');
        assert.equal((await chart()).time, '0.0000');
        await page.keyboard.press('PageUp');
        const tenth = Number((await chart()).time);
        await page.keyboard.press('ArrowRight');
        const further = Number((await chart()).time);
        assert.ok(tenth > 0 && further >= tenth, `${tenth} ${further}`);
        await page.keyboard.press('ArrowLeft');
        assert.equal(Number((await chart()).time), tenth);

        // The options menu: Escape gives the focus back to its button.
        await tabTo(page, () => document.activeElement.id === 'options');
        await page.keyboard.press('Enter');
        assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'menuitem');
        await page.keyboard.press('Escape');
        assert.equal(await page.$eval('#chart-menu', (menu) => menu.hidden), true);
        assert.equal(await page.evaluate(() => document.activeElement.id), 'options');
        await page.keyboard.press('Enter');
        await page.keyboard.press('Enter');
        assert.equal(await page.$eval('#color-set-item', (item) => item.textContent), 'use colorset 0 [standard]');
    });

    test('every control shows a clear ring when the keyboard is on it', async () => {
        await loadPage(page);
        await (await byRole(page, 'combobox', 'select profile calculation')).select('1');
        await (await byRole(page, 'button', 'CALC')).click();
        await page.evaluate(() => document.activeElement.blur());
        const ring = () => page.evaluate(() => {
            const element = document.activeElement;
            if (element === document.body)
                return null;
            const style = getComputedStyle(element);
            let behind = element.parentElement;
            while (behind && getComputedStyle(behind).backgroundColor === 'rgba(0, 0, 0, 0)')
                behind = behind.parentElement;
            return {
                control: element.id || element.getAttribute('aria-label') || element.textContent.trim().slice(0, 40),
                tag: element.tagName,
                style: style.outlineStyle,
                width: parseFloat(style.outlineWidth),
                color: style.outlineColor,
                behind: getComputedStyle(behind ?? document.documentElement).backgroundColor,
            };
        });
        const seen = new Map();
        for (let i = 0; i < 100; ++i) {
            await page.keyboard.press('Tab');
            const focused = await ring();
            if (!focused || seen.has(focused.control))
                break;
            seen.set(focused.control, focused);
        }
        await (await byRole(page, 'button', 'options')).press('Enter');
        seen.set('menu item', await ring());
        const kinds = new Set([...seen.values()].map((focused) => focused.tag));
        for (const kind of ['SELECT', 'BUTTON', 'INPUT', 'CANVAS'])
            assert.ok(kinds.has(kind), `Tab reaches a ${kind}`);
        for (const focused of seen.values()) {
            assert.equal(focused.style, 'solid', focused.control);
            assert.ok(focused.width >= 2, `${focused.control}: ${focused.width} px`);
            assert.ok(contrastRatio(focused.color, focused.behind) >= 3,
                `${focused.control}: ${focused.color} on ${focused.behind}`);
        }
    });

    test('two files dropped together: one at a time', async () => {
        await loadPage(page);
        await (await byRole(page, 'combobox', 'select profile calculation')).select('2');
        const before = await page.$$eval('#rows tr', (rows) => rows.map((r) => r.textContent));
        await page.evaluate(() => {
            const data = new DataTransfer();
            for (const name of ['a.ini', 'b.ini'])
                data.items.add(new File(['[input]\nCalcMode=1\n'], name, { type: 'text/plain' }));
            document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
        });
        assert.equal((await statusOf(page)).text, '2 files dropped: one parameter file is opened at a time');
        assert.deepEqual(await page.$$eval('#rows tr', (rows) => rows.map((r) => r.textContent)), before);
    });

    test('nothing went wrong', () => {
        assert.deepEqual(record.errors, []);
    });
});

describe('The page for a screen reader', () => {
    let browser;
    let page;

    before(async () => {
        browser = await launchBrowser();
        ({ page } = await openPage(browser));
    });
    after(() => browser?.close());

    test('each value is named by its row\'s header', async () => {
        await (await byRole(page, 'combobox', 'select profile calculation')).select('2');
        const rows = await page.$$eval('#rows tr', (lines) => lines.map((line) => ({
            header: line.children[0].tagName === 'TH' && line.children[0].scope === 'row',
            label: line.children[0].textContent,
        })));
        assert.ok(rows.length > 20);
        assert.deepEqual(rows.filter((row) => !row.header), []);
        assert.ok(rows.some((row) => row.label === 'positioning (complete) time'));
    });

    test('errors are alerts, other messages wait their turn, readouts stay quiet', async () => {
        await loadPage(page);
        await (await byRole(page, 'combobox', 'select profile calculation')).select('1');
        await typeInto(page, 'distance', '-5');
        await calculate(page);
        const said = () => page.evaluate(() => ({
            alert: document.querySelector('[role="alert"]').textContent,
            status: document.querySelector('[role="status"]').textContent,
        }));
        assert.deepEqual(await said(), { alert: 'ERROR:\ndistance <= 0', status: '' });
        await typeInto(page, 'distance', '5');
        await page.evaluate(() => {
            const data = new DataTransfer();
            data.items.add(new File(['x'], 'a.ini'));
            data.items.add(new File(['y'], 'b.ini'));
            document.body.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
        });
        assert.deepEqual(await said(), { alert: '', status: '2 files dropped: one parameter file is opened at a time' });
        // Fields that follow the pointer would speak on every move.
        const loud = await page.evaluate(() => [...document.querySelectorAll('.readout, #total-time')]
            .filter((field) => field.closest('[aria-live], [role=status], [role=alert], [role=log], output'))
            .map((field) => field.id || field.className));
        assert.deepEqual(loud, []);
        assert.equal(await page.$$eval('output', (outputs) => outputs.length), 0);
    });

    test('the chart says what it shows', async () => {
        await loadPage(page);
        const description = () => page.$eval('#chart', (chart) =>
            document.getElementById(chart.getAttribute('aria-describedby')).textContent);
        assert.equal(await description(), 'Profile diagram: no calculation mode chosen.');
        await (await byRole(page, 'combobox', 'select profile calculation')).select('1');
        assert.match(await description(), /^Profile diagram of Mode 1: no profile/);
        await (await byRole(page, 'button', 'CALC')).click();
        const total = await valueOf(page, 'positioning (complete) time');
        const text = await description();
        // The sample move: 200 units at 1000 units/s, which it reaches.
        assert.ok(text.startsWith(`Profile diagram of Mode 1: the move takes ${total} s (ta `), text);
        assert.match(text, /Speed 1000 units\/s, Distance 200 units\. Shown: Acceleration, Speed\.$/);
        await (await byRole(page, 'checkbox', 'Show/hide curve Distance [units]')).click();
        assert.match(await description(), /Shown: Acceleration, Speed, Distance\.$/);
        assert.equal(await page.$eval('#chart', (chart) => [chart.getAttribute('role'), chart.tabIndex].join()), 'slider,0');
    });
});
