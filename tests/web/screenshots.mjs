// Takes the README's pictures of the page after a Mode 1 calculation:
//   node tests/web/screenshots.mjs PAGE FOLDER
// writes FOLDER/web-wide.png (1400 x 900) and FOLDER/web-narrow.png (800 wide).
import path from 'node:path';

const [pagePath, folder] = process.argv.slice(2);
if (!pagePath || !folder) {
    console.error('usage: node tests/web/screenshots.mjs PAGE FOLDER');
    process.exit(2);
}
process.env.J6_PAGE = path.resolve(pagePath);
const { byRole, launchBrowser, openPage } = await import('./browser.mjs');

const browser = await launchBrowser();
try {
    for (const [name, width, height] of [['web-wide.png', 1400, 900], ['web-narrow.png', 800, 1500]]) {
        const { page } = await openPage(browser, { width, height });
        await page.select('#mode', '1');
        await (await byRole(page, 'button', 'CALC')).click();
        const chart = await (await page.$('#chart')).boundingBox();
        await page.mouse.move(chart.x + chart.width * 0.3, chart.y + chart.height / 2);
        await page.screenshot({ path: path.join(folder, name), fullPage: true });
        await page.close();
    }
} finally {
    await browser.close();
}
