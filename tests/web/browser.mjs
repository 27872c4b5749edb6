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
// asks of the network and every console error written down.
export async function openPage(browser, { language = 'en-US', width = 1400, height = 900 } = {}) {
    const page = await browser.newPage();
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

export async function openParameterFile(page, file) {
    const button = await byRole(page, 'button', 'Open parameter file');
    const [chooser] = await Promise.all([page.waitForFileChooser(), button.click()]);
    await chooser.accept([file]);
}

export async function statusOf(page) {
    return page.$eval('[role="status"]', (field) => ({
        text: field.textContent,
        color: getComputedStyle(field).color,
        background: getComputedStyle(field).backgroundColor,
    }));
}
