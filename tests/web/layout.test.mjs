// The page on the screens it meets - two phones, a tablet, a laptop and a large
// monitor - in each state a person reaches: nothing overlaps, no text is cut,
// nothing scrolls sideways, the chart grows with the window, its controls
// stay beside it and after CALC it is in view. With J6_SCREENSHOTS set to a
// folder, each state is also saved there as a picture to look at.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { byRole, calculate, launchBrowser, loadPage, openPage, typeInto } from './browser.mjs';

const screens = [[360, 640], [390, 844], [768, 1024], [1366, 768], [1920, 1080]];

const states = [
    ['start', async () => {}],
    ['mode1', (page) => calculate(page, 1)],
    ['mode2', (page) => calculate(page, 2)],
    ['error', async (page) => {
        await calculate(page, 1);
        await typeInto(page, 'distance', '-5');
        await calculate(page);
    }],
    ['menu', async (page) => {
        await calculate(page, 1);
        await (await byRole(page, 'button', 'options')).click();
    }],
    ['huge', async (page) => {
        await calculate(page, 1);
        await typeInto(page, 'distance', '1e308');
        await calculate(page);
        // The readouts of the end of the move: the longest numbers there are.
        const chart = await (await page.$('#chart')).boundingBox();
        await page.mouse.move(chart.x + chart.width - 1, chart.y + chart.height / 2);
    }],
];

// What the page shows, measured in the browser: the boxes of everything a
// person reads or presses, which of them hold more text than they show, and
// the page's width against the window's.
function measureLayout() {
    const shown = (element) => {
        const box = element.getBoundingClientRect();
        return box.width > 0 && box.height > 0 && getComputedStyle(element).visibility !== 'hidden';
    };
    // The part of an element its scrolling frames let be seen.
    const seen = (element) => {
        const box = element.getBoundingClientRect();
        let [left, top, right, bottom] = [box.left, box.top, box.right, box.bottom];
        for (let frame = element.parentElement; frame; frame = frame.parentElement) {
            if (getComputedStyle(frame).overflow === 'visible')
                continue;
            const clip = frame.getBoundingClientRect();
            [left, top] = [Math.max(left, clip.left), Math.max(top, clip.top)];
            [right, bottom] = [Math.min(right, clip.right), Math.min(bottom, clip.bottom)];
        }
        return { left, top, right, bottom };
    };
    const selector = 'button, input:not([type=file]), select, legend, label, #caption, .curve-name, ' +
        '.swatch, .readout, #total-time, #status, #chart, #chart-menu, #table';
    const elements = [...document.querySelectorAll(selector)].filter(shown);
    const name = (element) => element.id ? `#${element.id}` :
        `${element.tagName.toLowerCase()}.${element.className || ''} "${(element.textContent || element.value || '').trim().slice(0, 30)}"`;
    const overlaps = [];
    for (let i = 0; i < elements.length; ++i) {
        for (let j = i + 1; j < elements.length; ++j) {
            const [a, b] = [elements[i], elements[j]];
            if (a.contains(b) || b.contains(a))
                continue;
            // The options menu opens over the chart, as menus do.
            const menu = document.getElementById('chart-menu');
            if ((menu.contains(a) && b.id === 'chart') || (menu.contains(b) && a.id === 'chart'))
                continue;
            const p = seen(a);
            const q = seen(b);
            if (p.left < q.right - 0.5 && q.left < p.right - 0.5 && p.top < q.bottom - 0.5 && q.top < p.bottom - 0.5)
                overlaps.push(`${name(a)} / ${name(b)}`);
        }
    }
    // Text wider or taller than its box is cut or spills out of it.
    const cut = [];
    const context = document.createElement('canvas').getContext('2d');
    for (const element of document.querySelectorAll('button, legend, label, th, td, .curve-name, .readout, #total-time, #caption, #status')) {
        if (!shown(element))
            continue;
        if (element.scrollWidth > element.clientWidth + 1 || element.scrollHeight > element.clientHeight + 1)
            cut.push(name(element));
    }
    for (const field of document.querySelectorAll('select, #rows input')) {
        if (!shown(field))
            continue;
        const style = getComputedStyle(field);
        context.font = `${style.fontSize} ${style.fontFamily}`;
        const text = field.tagName === 'SELECT' ? field.selectedOptions[0]?.textContent ?? '' : field.value;
        // A list keeps room for its arrow.
        const room = field.clientWidth - (field.tagName === 'SELECT' ? 24 : 0);
        if (context.measureText(text).width > room)
            cut.push(`${name(field)}: "${text}"`);
    }
    const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
    return {
        overlaps,
        cut,
        pageWidth: document.documentElement.scrollWidth,
        windowWidth: window.innerWidth,
        windowHeight: window.innerHeight,
        chart: box('chart'),
        status: box('status'),
        curves: box('curve-controls'),
        tools: box('tools'),
    };
}

// The gap between two boxes, 0 where they touch or overlap.
function distance(a, b) {
    const dx = Math.max(0, b.left - a.right, a.left - b.right);
    const dy = Math.max(0, b.top - a.bottom, a.top - b.bottom);
    return Math.hypot(dx, dy);
}

describe('The layout', () => {
    let browser;
    const charts = new Map();

    before(async () => {
        browser = await launchBrowser();
    });
    after(() => browser?.close());

    for (const [width, height] of screens) {
        test(`at ${width} x ${height}`, async () => {
            const { page, record } = await openPage(browser, { width, height });
            for (const [state, reach] of states) {
                await loadPage(page);
                await reach(page);
                if (process.env.J6_SCREENSHOTS)
                    await page.screenshot({ path: path.join(process.env.J6_SCREENSHOTS, `${width}x${height}-${state}.png`) });
                const layout = await page.evaluate(measureLayout);
                const where = `${width} x ${height}, ${state}`;
                assert.deepEqual(layout.overlaps, [], `${where}: overlapping`);
                assert.deepEqual(layout.cut, [], `${where}: cut`);
                assert.ok(layout.pageWidth <= layout.windowWidth, `${where}: scrolls sideways`);
                // After CALC what it gave is in view: the chart, or the error.
                const result = state === 'error' ? layout.status : layout.chart;
                if (state !== 'start') {
                    assert.ok(result.top >= -1 && result.bottom <= layout.windowHeight + 1,
                        `${where}: out of view ${JSON.stringify(result)}`);
                }
                // The curves' controls under the chart, the tools beside or under them.
                assert.ok(distance(layout.chart, layout.curves) <= 12, `${where}: curves far from the chart`);
                assert.ok(distance(layout.curves, layout.tools) <= 20, `${where}: tools far from the curves`);
                if (state === 'mode1')
                    charts.set(width, layout.chart);
            }
            assert.deepEqual(record.errors, []);
            await page.close();
        });
    }

    test('the chart grows with the window in both directions', () => {
        const laptop = charts.get(1366);
        const monitor = charts.get(1920);
        for (const [chart, [width, height]] of [[laptop, [1366, 768]], [monitor, [1920, 1080]]]) {
            assert.ok(chart.width >= 0.6 * width, `${width}: ${chart.width} wide`);
            assert.ok(chart.height >= 0.6 * height, `${width}: ${chart.height} high`);
        }
        assert.ok(monitor.width > laptop.width && monitor.height > laptop.height);
        // A tablet and a phone keep a landscape chart across their width.
        for (const width of [390, 768]) {
            const chart = charts.get(width);
            assert.ok(chart.width >= width - 24 && chart.height < chart.width, `${width}: ${JSON.stringify(chart)}`);
        }
    });
});
