// Takes the README's pictures of the page after a Mode 1 calculation:
//   node tests/web/screenshots.mjs PAGE FOLDER
// writes FOLDER/web-wide.png (a laptop's 1366 x 768), FOLDER/web-narrow.png
// (a phone's 390 x 844, as CALC leaves it) and FOLDER/web-report.png (the
// printed report's A4 page, rendered by poppler's pdftoppm).
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

const [pagePath, folder] = process.argv.slice(2);
if (!pagePath || !folder) {
    console.error('usage: node tests/web/screenshots.mjs PAGE FOLDER');
    process.exit(2);
}
process.env.J6_PAGE = path.resolve(pagePath);
const { byRole, launchBrowser, openPage, temporaryFolder } = await import('./browser.mjs');

const browser = await launchBrowser();
try {
    for (const [name, width, height] of [['web-wide', 1366, 768], ['web-narrow', 390, 844]]) {
        const { page } = await openPage(browser, { width, height });
        await page.select('#mode', '1');
        await (await byRole(page, 'button', 'CALC')).click();
        const chart = await (await page.$('#chart')).boundingBox();
        await page.mouse.move(chart.x + chart.width * 0.3, chart.y + chart.height / 2);
        await page.screenshot({ path: path.join(folder, `${name}.png`) });
        if (name === 'web-wide') {
            const scratch = temporaryFolder('j6-report-');
            const pdf = path.join(scratch, 'report.pdf');
            await page.pdf({ path: pdf, format: 'A4' });
            execFileSync('pdftoppm', ['-r', '60', '-png', '-singlefile', pdf, path.join(folder, 'web-report')]);
            fs.rmSync(scratch, { recursive: true });
        }
        await page.close();
    }
} finally {
    await browser.close();
}
