// axe-core (pinned in the lock file) finds no accessibility fault in any
// state a person reaches: the empty page, each mode after CALC, an error, the
// options menu, the about box and the question before a table is replaced,
// on a wide and on a phone's screen.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
    byRole, calculate, launchBrowser, openPage, openParameterFile, temporaryFolder, typeInto,
} from './browser.mjs';

const axeSource = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

// The violations of the rules of WCAG 2.1 A and AA and axe's best practices,
// each with the elements it found.
async function violations(page) {
    if (!(await page.evaluate(() => typeof window.axe === 'object')))
        await page.addScriptTag({ path: axeSource });
    return page.evaluate(async () => {
        const results = await window.axe.run(document, {
            runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'],
        });
        return results.violations.map((violation) => ({
            rule: violation.id,
            help: violation.help,
            elements: violation.nodes.map((node) => node.target.join(' ')),
        }));
    });
}

for (const [width, height] of [[1366, 768], [390, 844]]) {
    describe(`Accessibility at ${width} x ${height}`, () => {
        let browser;
        let page;
        let folder;

        before(async () => {
            folder = temporaryFolder('j6-axe-');
            browser = await launchBrowser();
            ({ page } = await openPage(browser, { width, height, foreignScripts: true }));
        });
        after(async () => {
            await browser?.close();
            fs.rmSync(folder, { recursive: true, force: true });
        });

        const states = [
            ['the empty page', async () => {}],
            ['Mode 1 after CALC', () => calculate(page, 1)],
            ['Mode 2 after CALC', () => calculate(page, 2)],
            ['an error', async () => {
                await calculate(page, 1);
                await typeInto(page, 'distance', '-5');
                await calculate(page);
                await page.waitForSelector('#status.alert');
            }],
            ['the options menu open', async () => {
                await calculate(page, 1);
                await (await byRole(page, 'button', 'options')).click();
                await page.waitForSelector('#chart-menu:not([hidden])');
            }],
            ['the about box open', async () => {
                await page.keyboard.press('Escape');
                await (await byRole(page, 'button', 'About')).click();
                await page.waitForSelector('#about[open]');
            }],
            ['the question before another file', async () => {
                await page.keyboard.press('Escape');
                const file = path.join(folder, 'gantry.ini');
                fs.writeFileSync(file, '[input]\nCalcMode=1\n[MODE1]\nWay=50\nREM=axis 2\n');
                await openParameterFile(page, file);
                await page.waitForFunction(() => document.querySelector('#status').textContent.includes('gantry'));
                await typeInto(page, 'distance', '60');
                await openParameterFile(page, file);
                await page.waitForSelector('#unsaved[open]');
            }],
        ];
        for (const [state, reach] of states) {
            test(`no violation in ${state}`, async () => {
                await reach();
                assert.deepEqual(await violations(page), []);
            });
        }
    });
}
