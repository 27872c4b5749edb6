// The page on high-density screens (deviceScaleFactor 1.25, 1.5 and 2): the
// chart's canvas holds the screen's device pixels, drawn by the core at that
// ratio, and follows a change of the ratio; everything stands where it does
// at 100 %; the saved files keep the chart's CSS size, the copy holds what the
// screen shows.
//
// With J6_SCREENSHOT_DIR set, the page is also saved there as
// page-<percent>.png, to be looked at.
import assert from 'node:assert/strict';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import zlib from 'node:zlib';

import { byRole, catchDownloads, launchBrowser, loadPage, openPage } from './browser.mjs';

const viewport = { width: 1400, height: 900 };

// The screen's ratio, as zoom or a move to another screen sets it. Headless
// chromium renders a frame, and with it tells the page, only when asked: the
// screenshot asks.
async function useRatio(page, ratio) {
    await page.setViewport({ ...viewport, deviceScaleFactor: ratio });
    await page.screenshot();
}

// Mode 1 calculated, the distance curve shown and the time markers on.
async function calculate(page) {
    const list = await byRole(page, 'combobox', 'select profile calculation');
    await list.select('1');
    await (await byRole(page, 'button', 'CALC')).click();
    await (await byRole(page, 'checkbox', 'Show/hide curve Distance [units]')).click();
    await (await byRole(page, 'checkbox', 'Show/hide time')).click();
}

// The canvas's pixels and sizes: device pixels and CSS pixels. The pixels
// come over as base64, much faster than an array of millions of numbers.
async function chartPixels(page) {
    const picture = await page.$eval('#chart', (canvas) => {
        const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
        let bytes = '';
        for (let i = 0; i < data.length; i += 0x8000)
            bytes += String.fromCharCode(...data.subarray(i, i + 0x8000));
        return {
            width: canvas.width,
            height: canvas.height,
            cssWidth: canvas.clientWidth,
            cssHeight: canvas.clientHeight,
            data: btoa(bytes),
        };
    });
    return { ...picture, data: Buffer.from(picture.data, 'base64') };
}

function pixel(picture, x, y) {
    const i = 4 * (y * picture.width + x);
    return [picture.data[i], picture.data[i + 1], picture.data[i + 2]];
}

const isGreen = ([r, g, b]) => r === 0 && g === 255 && b === 0;
const isWhite = ([r, g, b]) => r === 255 && g === 255 && b === 255;
// White or its blend with the blue background, as the labels' smoothed glyphs.
const isLightOnBlue = ([r, g, b]) => r === g && b === 255 && r >= 96;

// Columns at least half white: the value axis and the two markers.
function lineColumns(picture) {
    const columns = [];
    for (let x = 0; x < picture.width; ++x) {
        let count = 0;
        for (let y = 0; y < picture.height; ++y)
            count += isWhite(pixel(picture, x, y)) ? 1 : 0;
        if (2 * count >= picture.height)
            columns.push(x);
    }
    return columns;
}

// Groups of neighbouring columns, each as its first and last column.
function lines(columns) {
    const groups = [];
    for (const x of columns) {
        const last = groups.at(-1);
        if (last && x === last[1] + 1)
            last[1] = x;
        else
            groups.push([x, x]);
    }
    return groups;
}

// The box of the labels' pixels in the bottom rows, the lines left out.
function labelBox(picture, rows, skipped) {
    let box = null;
    for (let y = picture.height - rows; y < picture.height; ++y) {
        for (let x = 0; x < picture.width; ++x) {
            if (skipped.includes(x) || !isLightOnBlue(pixel(picture, x, y)))
                continue;
            box = box ? {
                left: Math.min(box.left, x), right: Math.max(box.right, x),
                top: Math.min(box.top, y), bottom: Math.max(box.bottom, y),
            } : { left: x, right: x, top: y, bottom: y };
        }
    }
    return box;
}

async function readoutAt(page, cssX) {
    const box = await (await page.$('#chart')).boundingBox();
    await page.mouse.move(box.x + cssX + 0.5, box.y + 40);
    return page.$eval('#readout-time', (field) => field.textContent);
}

// The width and height a PNG file's header gives.
function pngSize(bytes) {
    return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20) };
}

function paeth(left, up, upLeft) {
    const estimate = left + up - upLeft;
    const [a, b, c] = [left, up, upLeft].map((value) => Math.abs(estimate - value));
    return a <= b && a <= c ? left : b <= c ? up : upLeft;
}

// The pixels of a screenshot (a PNG of 8-bit RGB or RGBA rows, not
// interlaced) as RGBA, the layout of a canvas's image data.
function decodePng(bytes) {
    const { width, height } = pngSize(bytes);
    const channels = bytes[25] === 6 ? 4 : 3;
    assert.equal(bytes[24], 8, 'bits per channel');
    const compressed = [];
    for (let at = 8; at < bytes.length;) {
        const length = bytes.readUInt32BE(at);
        if (bytes.toString('latin1', at + 4, at + 8) === 'IDAT')
            compressed.push(bytes.subarray(at + 8, at + 8 + length));
        at += 12 + length;
    }
    const rows = zlib.inflateSync(Buffer.concat(compressed));
    const stride = width * channels;
    const data = Buffer.alloc(width * height * 4, 255);
    let previous = Buffer.alloc(stride);
    for (let y = 0; y < height; ++y) {
        const filter = rows[y * (stride + 1)];
        const line = Buffer.from(rows.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
        for (let i = 0; i < stride; ++i) {
            const left = i >= channels ? line[i - channels] : 0;
            const upLeft = i >= channels ? previous[i - channels] : 0;
            const predicted = [0, left, previous[i], (left + previous[i]) >> 1,
                paeth(left, previous[i], upLeft)][filter];
            line[i] = (line[i] + predicted) & 0xff;
        }
        for (let x = 0; x < width; ++x)
            line.copy(data, 4 * (y * width + x), x * channels, x * channels + 3);
        previous = line;
    }
    return { width, height, data };
}

// Whether the screen shows every pixel of the canvas as it is, wherever the
// layout puts the canvas between device pixels (within a device pixel of
// the screenshot's corner, one CSS pixel outside the canvas). Where an edge
// of the canvas falls between two device pixels, the screen blends that edge
// with the frame: the outermost pixels are left out.
async function showsEveryPixelWhole(page, picture, ratio) {
    const box = await (await page.$('#chart')).boundingBox();
    const shot = decodePng(await page.screenshot({
        clip: { x: box.x - 1, y: box.y - 1, width: box.width + 2, height: box.height + 2 },
    }));
    const same = (dx, dy) => {
        for (let y = 1; y < picture.height - 1; ++y) {
            for (let x = 1; x < picture.width - 1; ++x) {
                const shown = pixel(shot, x + dx, y + dy);
                if (!pixel(picture, x, y).every((value, i) => value === shown[i]))
                    return false;
            }
        }
        return true;
    };
    const margin = Math.floor(ratio);
    return [margin - 1, margin, margin + 1].some((dy) => [margin - 1, margin, margin + 1].some((dx) => same(dx, dy)));
}

describe('On a high-density screen', () => {
    let browser;
    let page;
    let record;

    before(async () => {
        browser = await launchBrowser();
        ({ page, record } = await openPage(browser, viewport));
    });
    after(() => browser?.close());

    // Between the markers the move runs at constant speed: the distance is a
    // straight line rising about half a pixel per pixel. In device pixels its
    // edge rises one device pixel at a time, in any column, where a canvas
    // enlarged from CSS pixels rises by 2 x 2 blocks.
    test('at 200 % the canvas holds device pixels and a diagonal steps by one of them', async () => {
        await useRatio(page, 2);
        await loadPage(page);
        await calculate(page);
        const picture = await chartPixels(page);
        assert.equal(picture.width, 2 * picture.cssWidth);
        assert.equal(picture.height, 2 * picture.cssHeight);

        const [, acceleration, deceleration] = lines(lineColumns(picture));
        const phase = deceleration[0] - acceleration[1];
        const from = acceleration[1] + Math.ceil(phase / 10);
        const to = deceleration[0] - Math.ceil(phase / 10);
        let previous = null;
        let stepsInOddColumns = 0;
        for (let x = from; x <= to; ++x) {
            let top = 0;
            while (top < picture.height && !isGreen(pixel(picture, x, top)))
                ++top;
            assert.ok(top < picture.height, `no curve in column ${x}`);
            if (previous !== null) {
                assert.ok(Math.abs(top - previous) <= 1, `column ${x} steps from ${previous} to ${top}`);
                if (top !== previous && x % 2 === 1)
                    ++stepsInOddColumns;
            }
            previous = top;
        }
        assert.ok(stepsInOddColumns > 0, 'the edge steps only at even columns: 2 x 2 blocks');
    });

    test('at 100, 125, 150 and 200 % everything stands where it does at 100 %, each pixel whole', async () => {
        const atRatio = [];
        for (const ratio of [1, 1.25, 1.5, 2]) {
            await useRatio(page, ratio);
            await loadPage(page);
            await calculate(page);
            const picture = await chartPixels(page);
            assert.equal(picture.width, Math.round(picture.cssWidth * ratio), `${ratio}: width`);
            assert.equal(picture.height, Math.round(picture.cssHeight * ratio), `${ratio}: height`);
            assert.ok(await showsEveryPixelWhole(page, picture, ratio), `${ratio}: the screen blends pixels`);
            const columns = lineColumns(picture);
            atRatio.push({
                ratio,
                lines: lines(columns).map(([first]) => first / ratio),
                labels: labelBox(picture, Math.round(20 * ratio), columns),
                readouts: [await readoutAt(page, 3), await readoutAt(page, 100), await readoutAt(page, 333)],
            });
            if (process.env.J6_SCREENSHOT_DIR) {
                await page.screenshot({
                    path: path.join(process.env.J6_SCREENSHOT_DIR, `page-${Math.round(ratio * 100)}.png`),
                });
            }
        }
        const [plain, ...scaled] = atRatio;
        assert.equal(plain.lines.length, 3, 'the value axis and two markers');
        for (const { ratio, lines: places, labels, readouts } of scaled) {
            assert.deepEqual(readouts, plain.readouts, `${ratio}: readouts`);
            places.forEach((x, i) => assert.ok(Math.abs(x - plain.lines[i]) <= 1, `${ratio}: line ${i} at ${x}`));
            // Labels within the font's hinting of their place, none cut off.
            const hinting = 3;
            assert.ok(Math.abs(labels.left / ratio - plain.labels.left) <= hinting, `${ratio}: labels' left`);
            assert.ok(Math.abs((labels.right + 1) / ratio - (plain.labels.right + 1)) <= hinting,
                `${ratio}: labels' right`);
            assert.ok(Math.abs(labels.top / ratio - plain.labels.top) <= hinting, `${ratio}: labels' top`);
        }
    });

    test('a change of ratio redraws; files keep the CSS size, the copy the device pixels', async () => {
        await useRatio(page, 1);
        await loadPage(page);
        await calculate(page);
        // Zoom or a move to another screen, without a new layout.
        await useRatio(page, 2);
        await page.waitForFunction(() => {
            const canvas = document.getElementById('chart');
            return canvas.width === 2 * canvas.clientWidth;
        }, { timeout: 5000 });
        const { cssWidth, cssHeight, width, height } = await chartPixels(page);

        const download = await catchDownloads(browser);
        const png = await download(async () => (await byRole(page, 'button', 'Save chart as PNG')).click());
        assert.deepEqual(pngSize(png.bytes), { width: cssWidth, height: cssHeight });
        const svg = await download(async () => (await byRole(page, 'button', 'Save chart as SVG')).click());
        assert.match(svg.bytes.toString('utf8'), new RegExp(`<svg [^>]*width="${cssWidth}"`));

        await page.evaluate(() => {
            window.copied = null;
            navigator.clipboard.write = async ([item]) => {
                const picture = await createImageBitmap(await item.getType('image/png'));
                window.copied = { width: picture.width, height: picture.height };
            };
        });
        await (await byRole(page, 'button', 'copy profile image to clipboard')).click();
        await page.waitForFunction(() => window.copied !== null);
        assert.deepEqual(await page.evaluate(() => window.copied), { width, height });
    });

    test('nothing went wrong', () => {
        assert.deepEqual(record.errors, []);
    });
});
