// Starting Debian's chromium headless on the page and driving it the way a
// person and a screen reader do: controls by role and accessible name.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

export const pageUrl = 'file://' + path.resolve(process.env.J6_PAGE);

export function temporaryFolder(prefix) {
    return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// A fresh browser with a profile of its own that asks nothing of the network.
export async function launchBrowser() {
    const profile = temporaryFolder('j6-chromium-');
    const browser = await puppeteer.launch({
        executablePath: process.env.J6_CHROMIUM || '/usr/bin/chromium',
        headless: true,
        userDataDir: profile,
        args: [
            '--no-sandbox',
            '--disable-gpu',
            '--disable-background-networking',
            '--disable-component-update',
            '--disable-sync',
            '--no-first-run',
        ],
    });
    // The profile goes once the browser has ended.
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        fs.rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    };
    return browser;
}

// The page opened from its file in the given language, with everything it
// asks of the network and every console error written down. With
// foreignScripts the page's Content-Security-Policy lets a test add its own
// (the accessibility checker).
export async function openPage(browser, {
    language = 'en-US', width = 1400, height = 900, foreignScripts = false,
} = {}) {
    const page = await browser.newPage();
    await page.setBypassCSP(foreignScripts);
    const session = await page.createCDPSession();
    await session.send('Emulation.setLocaleOverride', { locale: language });
    await page.setExtraHTTPHeaders({ 'Accept-Language': language });
    await page.evaluateOnNewDocument((lang) => {
        Object.defineProperty(navigator, 'language', { get: () => lang });
    }, language);
    await page.setViewport({ width, height });
    const record = { requests: [], errors: [] };
    page.on('request', (request) => record.requests.push(request.url()));
    page.on('console', (message) => {
        if (message.type() === 'error')
            record.errors.push(message.text());
    });
    page.on('pageerror', (error) => record.errors.push(error.message));
    // Leaving a page with an edited table: the browser asks, the test agrees.
    page.on('dialog', (dialog) => {
        if (dialog.type() === 'beforeunload')
            dialog.accept();
    });
    await loadPage(page);
    return { page, record };
}

// The page opened afresh: a new session, as a person who opens the file again.
export async function loadPage(page) {
    await page.goto(pageUrl);
    await page.waitForSelector('html[data-ready="true"]');
}

// A browser on the page with its downloads caught, and a folder of its own
// holding the files given ({ name: bytes or text }); close() ends both.
export async function openWithFiles(files, options) {
    const folder = temporaryFolder('j6-files-');
    const paths = {};
    for (const [name, content] of Object.entries(files)) {
        paths[name] = path.join(folder, name);
        fs.writeFileSync(paths[name], content);
    }
    const browser = await launchBrowser();
    const download = await catchDownloads(browser);
    const { page, record } = await openPage(browser, options);
    return {
        browser, page, record, download, folder, paths,
        async close() {
            await browser.close();
            fs.rmSync(folder, { recursive: true, force: true });
        },
    };
}

export async function byRole(page, role, name) {
    const handle = await page.$(`::-p-aria([name="${name}"][role="${role}"])`);
    if (!handle)
        throw new Error(`no ${role} named "${name}"`);
    return handle;
}

// Downloads land in a folder of their own, each under its id; download()
// runs an action and gives the bytes and name of the file it downloaded.
export async function catchDownloads(browser) {
    const folder = temporaryFolder('j6-downloads-');
    const session = await browser.target().createCDPSession();
    await session.send('Browser.setDownloadBehavior', {
        behavior: 'allowAndName',
        downloadPath: folder,
        eventsEnabled: true,
    });
    const names = new Map();
    const states = new Map();
    const waiting = new Map();
    session.on('Browser.downloadWillBegin', (event) => names.set(event.guid, event.suggestedFilename));
    session.on('Browser.downloadProgress', (event) => {
        if (event.state !== 'completed' && event.state !== 'canceled')
            return;
        states.set(event.guid, event.state);
        waiting.get(event.guid)?.(event.state);
    });
    const finished = (guid) =>
        states.has(guid)
            ? Promise.resolve(states.get(guid))
            : new Promise((resolve) => waiting.set(guid, resolve));
    return async function download(action) {
        const begun = new Promise((resolve) => session.once('Browser.downloadWillBegin', resolve));
        await action();
        const { guid } = await begun;
        const state = await finished(guid);
        if (state !== 'completed')
            throw new Error(`download ${names.get(guid)} ${state}`);
        const bytes = fs.readFileSync(path.join(folder, guid));
        fs.rmSync(path.join(folder, guid));
        return { name: names.get(guid), bytes };
    };
}

// Types text into the value cell of the row of that name, over what it
// holds, and ends with the key (none: the edit goes on).
export async function typeInto(page, label, text, key = 'Enter') {
    const input = await byRole(page, 'textbox', label);
    await input.click({ clickCount: 3 });
    await page.keyboard.type(text);
    if (key)
        await page.keyboard.press(key);
}

// CALC on the table of the mode, or on the table as it stands (mode 0).
export async function calculate(page, mode = 0) {
    if (mode)
        await (await byRole(page, 'combobox', 'select profile calculation')).select(String(mode));
    await (await byRole(page, 'button', 'CALC')).click();
}

// The value cell of the table's row of that name, as it shows it.
export async function valueOf(page, label) {
    return page.$$eval('#rows tr', (rows, wanted) => {
        const line = rows.find((r) => r.children[0].textContent === wanted);
        const cell = line.children[1];
        return cell.querySelector('input')?.value ?? cell.textContent;
    }, label);
}

// The file chooser that action opens. The browser must catch choosers before
// the action: puppeteer asks it to without waiting for its answer, so a
// chooser opened at once could slip through to no one. A round trip on the
// same connection afterwards means the browser has taken the request.
export async function chooserOpenedBy(page, action) {
    const chooser = page.waitForFileChooser();
    try {
        await page.evaluate(() => true);
        await action();
    } catch (error) {
        chooser.catch(() => {}); // the action's failure is the one to report
        throw error;
    }
    return chooser;
}

export async function openParameterFile(page, file) {
    const button = await byRole(page, 'button', 'Open parameter file');
    const chooser = await chooserOpenedBy(page, () => button.click());
    await chooser.accept([file]);
}

export async function statusOf(page) {
    return page.$eval('#status', (field) => ({
        text: field.textContent,
        color: getComputedStyle(field).color,
        background: getComputedStyle(field).backgroundColor,
    }));
}

// The contrast of two colours "rgb(r, g, b)" as the accessibility guidelines
// reckon it, from their relative luminances.
export function contrastRatio(first, second) {
    const luminance = (color) => {
        const [r, g, b] = color.match(/\d+/g).slice(0, 3).map((part) => {
            const c = Number(part) / 255;
            return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
        });
        return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
    return (light + 0.05) / (dark + 0.05);
}

// An error as the status field shows it: white on a red that keeps the text
// readable (4.5 : 1).
export function isAlertShown(status) {
    const [r, g, b] = status.background.match(/\d+/g).map(Number);
    return status.color === 'rgb(255, 255, 255)' && r >= 180 && g <= 40 && b <= 40 &&
        contrastRatio(status.color, status.background) >= 4.5;
}
