'use strict';
// The page renders what the core computes and hands it the user's input: every
// table text, cell rule, number, file byte, chart element and readout comes
// from the WebAssembly core (PageSession and the functions beside it).

(function () {
    const byId = (id) => document.getElementById(id);

    // The core travels inside the page as base64: nothing is fetched.
    function decodeBase64(text) {
        if (typeof Uint8Array.fromBase64 === 'function')
            return Uint8Array.fromBase64(text.trim());
        const binary = atob(text.trim());
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i)
            bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    function download(blob, name) {
        const url = URL.createObjectURL(blob);
        const link = document.createElement('a');
        link.href = url;
        link.download = name;
        document.body.append(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
    }

    function now() {
        const date = new Date();
        return {
            year: date.getFullYear(),
            month: date.getMonth() + 1,
            day: date.getDate(),
            hour: date.getHours(),
            minute: date.getMinutes(),
        };
    }

    // The decimal separator of the browser's language: a comma for de-DE.
    function languageDecimalSeparator() {
        const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
        const decimal = parts.find((part) => part.type === 'decimal');
        return decimal ? decimal.value : '.';
    }

    async function copyText(text) {
        try {
            await navigator.clipboard.writeText(text);
        } catch (error) {
            // Where the clipboard interface is refused, the older command.
            const area = document.createElement('textarea');
            area.value = text;
            document.body.append(area);
            area.select();
            document.execCommand('copy');
            area.remove();
        }
    }

    // What a text takes in the context's font, in whole pixels, as the core's
    // chart places its labels by it.
    function textExtent(context, text) {
        const metrics = context.measureText(text);
        const descent = Math.ceil(metrics.fontBoundingBoxDescent);
        return {
            width: Math.round(metrics.width),
            height: Math.ceil(metrics.fontBoundingBoxAscent) + descent,
            descent,
        };
    }

    function start(core) {
        const session = new core.PageSession();
        const rows = byId('rows');
        const status = byId('status');
        const modeList = byId('mode');
        const calcButton = byId('calc');
        const separator = byId('separator');

        // The page's title collapses the caption's two blanks; its heading keeps them.
        byId('program').textContent = core.programCaption();
        document.title = byId('program').textContent;
        core.modeTexts().forEach((text, index) => {
            const option = document.createElement('option');
            option.value = String(index + 1);
            option.textContent = text;
            modeList.append(option);
        });
        // The core decides whether the language's separator may stand in an
        // export. Asking the language's number format loads its data (tens of
        // milliseconds), so it happens once the page is ready, or at the first
        // export if that comes sooner.
        function chooseLanguageSeparator() {
            if (separator.dataset.chosen)
                return;
            const languageSeparator = core.decimalSeparatorFor(languageDecimalSeparator());
            if (![...separator.options].some((option) => option.value === languageSeparator))
                separator.append(new Option(languageSeparator, languageSeparator));
            separator.value = languageSeparator;
            separator.dataset.chosen = 'language';
            session.setDecimalSeparator(separator.value);
        }
        separator.addEventListener('change', () => {
            separator.dataset.chosen = 'user';
            session.setDecimalSeparator(separator.value);
        });

        // An error is an alert, which a screen reader says at once; other
        // messages wait their turn.
        function showStatus(shown) {
            const alert = shown.alert && shown.text !== '';
            byId('status-alert').textContent = alert ? shown.text : '';
            byId('status-note').textContent = alert ? '' : shown.text;
            status.classList.toggle('alert', alert);
        }

        function valueCell(rowNumber, row) {
            const cell = document.createElement('td');
            cell.className = 'value';
            if (row.centred)
                cell.classList.add('centred');
            if (!row.editable) {
                showValue(cell, row);
                return cell;
            }
            const input = document.createElement('input');
            input.type = 'text';
            input.value = row.value;
            input.setAttribute('aria-label', row.label);
            input.dataset.row = String(rowNumber);
            input.dataset.typed = row.value;
            if (row.maxLength > 0)
                input.maxLength = row.maxLength;
            cell.append(input);
            return cell;
        }

        function renderTable() {
            const body = document.createDocumentFragment();
            for (let rowNumber = 1; rowNumber <= session.rowCount(); ++rowNumber) {
                const row = session.row(rowNumber);
                if (row.hidden)
                    continue;
                const line = document.createElement('tr');
                line.dataset.row = String(rowNumber);
                // The parameter's name heads its row: a screen reader names
                // every cell of the row by it.
                const label = document.createElement('th');
                label.scope = 'row';
                label.className = 'label';
                label.textContent = row.label;
                const value = valueCell(rowNumber, row);
                const unit = document.createElement('td');
                unit.className = 'unit';
                unit.textContent = row.unit;
                if (row.colored) {
                    value.style.backgroundColor = row.color;
                    unit.style.backgroundColor = row.color;
                }
                line.append(label, value, unit);
                body.append(line);
            }
            rows.replaceChildren(body);
        }

        // A number too long to read stands short, whole in the cell's title.
        function showValue(cell, row) {
            if (cell.textContent !== row.shown)
                cell.textContent = row.shown;
            if (row.shown !== row.value)
                cell.title = row.value;
            else
                cell.removeAttribute('title');
        }

        // Only the texts change after a calculation, never the rows.
        function refreshValues() {
            for (const line of rows.children) {
                const row = session.row(Number(line.dataset.row));
                const cell = line.children[1];
                const input = cell.querySelector('input');
                if (input) {
                    input.value = row.value;
                    input.dataset.typed = row.value;
                } else {
                    showValue(cell, row);
                }
            }
        }

        // The results of the table as it stands, or none since an edit.
        function resultsShown() {
            refreshValues();
            diagram.update();
        }

        // What a cell refused is said until the edit ends (a key typed) or
        // the cell takes a corrected text (a text committed), unless
        // something else was said since.
        let cellRefusal = { text: '', typed: false };
        function showCellRefusal(refused, typed) {
            showStatus(refused);
            cellRefusal = { text: refused.text, typed };
        }
        function clearCellRefusal(editEnded) {
            if (cellRefusal.text === '' || (editEnded && !cellRefusal.typed))
                return;
            if (status.textContent === cellRefusal.text)
                showStatus({ alert: false, text: '' });
            cellRefusal = { text: '', typed: false };
        }

        // An edit the cell refuses leaves its old value; one it takes
        // discards the calculation, whose results and chart empty.
        function commitCell(input) {
            const rowNumber = Number(input.dataset.row);
            const refused = session.commitCell(rowNumber, input.value);
            if (refused.text !== '')
                showCellRefusal(refused, false);
            else
                clearCellRefusal(false);
            resultsShown();
        }

        // Typing is judged when a character is in the cell, not while an
        // input method composes it.
        function judgeTyping(input) {
            if (session.acceptsTyping(Number(input.dataset.row), input.value)) {
                input.dataset.typed = input.value;
                return;
            }
            // The keystroke is dropped, and the status field says what was left out.
            showCellRefusal(session.typingRefusal(Number(input.dataset.row), input.value), true);
            const caret = Math.max(0, input.selectionStart - (input.value.length - input.dataset.typed.length));
            input.value = input.dataset.typed;
            input.setSelectionRange(caret, caret);
        }
        rows.addEventListener('input', (event) => {
            if (!event.isComposing)
                judgeTyping(event.target);
        });
        rows.addEventListener('compositionend', (event) => judgeTyping(event.target));
        rows.addEventListener('change', (event) => commitCell(event.target));
        rows.addEventListener('focusout', () => clearCellRefusal(true));
        rows.addEventListener('keydown', (event) => {
            if (!event.target.matches('input') || event.isComposing)
                return;
            if (event.key === 'Enter') {
                event.preventDefault();
                commitCell(event.target);
            } else if (event.key === 'Escape') {
                // Escape takes back what was typed since the cell's last commit.
                event.preventDefault();
                const committed = session.row(Number(event.target.dataset.row)).value;
                event.target.value = committed;
                event.target.dataset.typed = committed;
            }
        });

        function tableShown() {
            calcButton.disabled = false;
            byId('save').disabled = false;
            byId('copy-table').disabled = false;
        }

        // Asks what becomes of a table that differs from its parameter file
        // before something replaces it: 'save', 'discard' or 'cancel'.
        const question = byId('unsaved');
        function askBeforeReplacing(replacement) {
            if (!session.tableDiffersFromFile())
                return Promise.resolve('discard');
            byId('unsaved-text').textContent = core.unsavedChangesText(session.fileName(), replacement);
            question.returnValue = 'cancel';
            question.showModal();
            return new Promise((resolve) => {
                question.addEventListener('close', () => resolve(question.returnValue), { once: true });
            });
        }
        question.addEventListener('keydown', (event) => {
            const answers = { s: 'save', d: 'discard', c: 'cancel' };
            const answer = answers[event.key.toLowerCase()];
            if (answer && !event.ctrlKey && !event.metaKey) {
                event.preventDefault();
                question.close(answer);
            }
        });
        // Saves, or lets the table go, as the user answered; false: keep it.
        async function mayReplaceTable(replacement) {
            const answer = await askBeforeReplacing(replacement);
            if (answer === 'save')
                saveParameterFile();
            return answer !== 'cancel';
        }
        window.addEventListener('beforeunload', (event) => {
            if (session.tableDiffersFromFile())
                event.preventDefault();
        });

        modeList.addEventListener('change', async () => {
            if (!(await mayReplaceTable(2))) {
                modeList.value = String(session.mode());
                return;
            }
            session.selectMode(Number(modeList.value));
            renderTable();
            tableShown();
            diagram.update();
        });

        // What is typed into the cell with the focus counts, as when the
        // focus leaves it for a button.
        function commitActiveCell() {
            if (document.activeElement && document.activeElement.dataset.row)
                commitCell(document.activeElement);
        }

        calcButton.addEventListener('click', () => {
            commitActiveCell();
            const shown = session.calculate();
            showStatus(shown);
            // No export is offered before the first calculation; later the
            // export itself says when the table has none of its own.
            byId('export').disabled = false;
            resultsShown();
            // What the calculation gave comes into view: the chart, or the error.
            byId(shown.text === '' ? 'diagram' : 'status').scrollIntoView({ block: 'nearest' });
        });

        async function openParameterFile(file) {
            if (!(await mayReplaceTable(1)))
                return;
            const bytes = new Uint8Array(await file.arrayBuffer());
            const path = '/parameter-file';
            core.FS.writeFile(path, bytes, { canOwn: true });
            const opened = session.openParameterFile(path, file.name);
            core.FS.unlink(path);
            showStatus(opened.status);
            if (!opened.opened)
                return;
            modeList.value = String(session.mode());
            renderTable();
            tableShown();
            diagram.update();
        }

        // The file chooser opens from a button of its own, which keyboards
        // and screen readers reach like every other.
        byId('open-button').addEventListener('click', () => byId('open').click());
        byId('open').addEventListener('change', (event) => {
            const file = event.target.files[0];
            event.target.value = '';
            if (file)
                openParameterFile(file);
        });
        document.addEventListener('dragover', (event) => {
            if (event.dataTransfer.types.includes('Files')) {
                event.preventDefault();
                event.dataTransfer.dropEffect = 'copy';
            }
        });
        document.addEventListener('drop', (event) => {
            if (!event.dataTransfer.files.length)
                return;
            event.preventDefault();
            const dropped = event.dataTransfer.files.length;
            if (dropped === 1)
                openParameterFile(event.dataTransfer.files[0]);
            else
                showStatus({ alert: false, text: core.oneFileAtATimeText(dropped) });
        });

        // The download is the file the table came from with the table's
        // values in place of its own, under its name.
        function saveParameterFile() {
            const name = session.fileName() || core.defaultParameterFileName();
            download(new Blob([session.parameterFile()], { type: 'text/plain' }), name);
            showStatus(session.parameterFileSaved(name));
        }
        byId('save').addEventListener('click', saveParameterFile);
        byId('copy-table').addEventListener('click', () => copyText(session.tableText()));
        byId('export').addEventListener('click', () => {
            chooseLanguageSeparator();
            const date = now();
            const exported = session.exportCsv(date.year, date.month, date.day, separator.value);
            if (!exported.bytes) {
                showStatus({ alert: true, text: exported.refusal });
                return;
            }
            download(new Blob([exported.bytes], { type: 'text/csv' }),
                core.suggestedExportName(date.year, date.month, date.day, date.hour, date.minute));
        });

        const diagram = createDiagram(core, session);
        const about = byId('about');
        function showAbout() {
            const texts = core.aboutBox();
            byId('about-title').textContent = texts.title;
            byId('about-text').textContent = texts.text;
            about.showModal();
        }
        byId('about-button').addEventListener('click', showAbout);
        preparePrintedReport(core, session);

        // The window's keys: Ctrl+O opens, Ctrl+S saves, F1 tells the
        // program's version, Alt+C calculates; the browser's own actions for
        // them stay away. Ctrl+P is the browser's print, of the report.
        document.addEventListener('keydown', (event) => {
            if (event.isComposing || question.open || about.open)
                return;
            const key = event.key.toLowerCase();
            const control = (event.ctrlKey || event.metaKey) && !event.altKey && !event.shiftKey;
            let action = null;
            if (control && key === 'o')
                action = () => byId('open-button').click();
            else if (control && key === 's')
                action = () => { if (!byId('save').disabled) saveParameterFile(); };
            else if (event.key === 'F1' && !event.ctrlKey && !event.altKey)
                action = showAbout;
            else if (event.altKey && !event.ctrlKey && !event.metaKey &&
                (key === 'c' || (event.code === 'KeyC' && !/^[a-z]$/.test(key))))
                action = () => { if (!calcButton.disabled) calcButton.click(); };
            if (!action)
                return;
            event.preventDefault();
            commitActiveCell();
            action();
        });
        document.documentElement.dataset.ready = 'true';
        performance.mark('kurvex-ready');
        setTimeout(chooseLanguageSeparator, 0);
    }

    // The diagram: the chart drawn by the core onto the canvas, the curve
    // controls, the readouts under the pointer and the chart's files.
    function createDiagram(core, session) {
        const canvas = byId('chart');
        const context = canvas.getContext('2d');
        const menu = byId('chart-menu');
        const fontFamily = getComputedStyle(canvas).fontFamily;
        const fontSize = 11;
        const fontAt = (ratio) => `${fontSize * ratio}px ${fontFamily}`;
        const curveRows = [];

        // The chart places its labels by the extents of this font, in the
        // pixels of a canvas of the given device pixels per CSS pixel.
        function measureAt(ratio) {
            const font = fontAt(ratio);
            return (text) => {
                context.font = font;
                return textExtent(context, text);
            };
        }

        function curveRow(curve) {
            const row = document.createElement('div');
            row.className = 'curve-row';
            const shown = document.createElement('input');
            shown.type = 'checkbox';
            shown.title = 'Show/hide curve';
            shown.addEventListener('change', () => {
                session.setCurveVisible(curve, shown.checked);
                sync();
                draw();
            });
            const highlight = document.createElement('button');
            highlight.type = 'button';
            highlight.className = 'highlight';
            highlight.title = 'Highlight curve';
            highlight.addEventListener('click', () => {
                session.setCurveHighlighted(curve, highlight.getAttribute('aria-pressed') !== 'true');
                sync();
                draw();
            });
            const swatch = document.createElement('span');
            swatch.className = 'swatch';
            swatch.title = 'curve colour';
            // A field that changes under the pointer: no live region.
            const readout = document.createElement('span');
            readout.className = 'readout';
            row.append(shown, highlight, swatch, readout);
            byId('curves').append(row);
            return { row, shown, highlight, swatch, readout };
        }
        for (let curve = 0; curve < 4; ++curve)
            curveRows.push(curveRow(curve));

        function sync() {
            const state = session.chartState();
            byId('caption').textContent = state.caption;
            // No empty heading before the chart has a caption.
            byId('caption').hidden = state.caption === '';
            curveRows.forEach((controls, curve) => {
                const name = state.curveNames[curve];
                // The caption keeps the desktop's blanks; a screen reader reads it without them.
                const spoken = name.trim().replace(/\s+/g, ' ');
                controls.row.hidden = name === '';
                controls.highlight.textContent = name;
                controls.highlight.setAttribute('aria-label', spoken);
                controls.highlight.setAttribute('aria-pressed', String(state.highlighted[curve]));
                controls.shown.checked = state.visible[curve];
                controls.shown.setAttribute('aria-label', `Show/hide curve ${spoken}`);
                controls.swatch.style.backgroundColor = state.curveColors[curve];
            });
            byId('time-row').hidden = state.timeName === '';
            byId('time-name').textContent = state.timeName;
            byId('markers').checked = state.markers;
            byId('total-time').textContent = state.totalTime;
            byId('color-set-item').textContent = state.colorSetChoice;
            byId('chart-description').textContent = session.chartDescription();
            canvas.setAttribute('aria-valuemax', String(state.totalSeconds));
        }

        // The chart's size in CSS pixels, in which it is laid out and read
        // out: as much of what its frame leaves it as covers whole device
        // pixels (at 125 %, 714 CSS pixels would be 892.5 of them: 712 are 890).
        const frame = byId('chart-frame');
        const screenRatio = () => window.devicePixelRatio || 1;
        function wholeDevicePixels(size) {
            const ratio = screenRatio();
            for (let snapped = size; snapped > Math.max(1, size - 16); --snapped) {
                const device = snapped * ratio;
                if (Math.abs(device - Math.round(device)) < 1e-6)
                    return snapped;
            }
            return Math.max(1, size);
        }
        const chartWidth = () => wholeDevicePixels(frame.clientWidth);
        const chartHeight = () => wholeDevicePixels(frame.clientHeight);

        // The chart drawn by the core into a canvas holding `ratio` pixels per
        // CSS pixel, its labels written in the font scaled alike.
        function render(target, ratio) {
            const picture = session.drawChart(chartWidth(), chartHeight(), ratio, measureAt(ratio));
            if (target.width !== picture.width || target.height !== picture.height) {
                target.width = picture.width;
                target.height = picture.height;
            }
            const pixels = picture.pixels;
            const view = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length);
            const targetContext = target.getContext('2d');
            targetContext.putImageData(new ImageData(view, picture.width, picture.height), 0, 0);
            targetContext.font = fontAt(ratio);
            targetContext.textBaseline = 'alphabetic';
            for (const label of picture.texts) {
                targetContext.fillStyle = label.color;
                targetContext.fillText(label.text, label.x, label.y);
            }
        }

        // On the screen the canvas holds the screen's device pixels, so that
        // curves and labels are as sharp at 125 % or 200 % as at 100 %. Where
        // the layout puts the canvas between two device pixels (at 125 %, an
        // odd CSS pixel), the browser would blend neighbours: it shows each
        // pixel whole instead.
        canvas.style.imageRendering = 'pixelated';
        function draw() {
            render(canvas, screenRatio());
            canvas.style.width = `${chartWidth()}px`;
            canvas.style.height = `${chartHeight()}px`;
        }

        // Zoom and a move to a screen of another scaling change the ratio.
        function redrawOnRatioChange() {
            const ratio = matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
            ratio.addEventListener('change', () => {
                draw();
                redrawOnRatioChange();
            }, { once: true });
        }

        // The readout at x of the chart; the chart, a slider for screen
        // readers, says it as its value.
        let readoutX = null;
        function showReadoutAt(x) {
            const readout = session.readout(x);
            if (!readout)
                return false;
            readoutX = x;
            byId('readout-time').textContent = readout.time;
            curveRows.forEach((controls, curve) => {
                controls.readout.textContent = readout.values[curve];
            });
            canvas.setAttribute('aria-valuenow', readout.time);
            canvas.setAttribute('aria-valuetext', readout.spoken);
            return true;
        }
        function showReadout(event) {
            byId('readout-line').hidden = true;
            const bounds = canvas.getBoundingClientRect();
            showReadoutAt(Math.floor(event.clientX - bounds.left));
        }
        canvas.addEventListener('pointermove', showReadout);
        canvas.addEventListener('pointerdown', showReadout);

        // Without a pointer: the arrow keys move the readout along the chart
        // a pixel at a time, Page Up and Page Down a tenth of it, Home and End
        // to its ends; a line shows where it stands.
        canvas.addEventListener('keydown', (event) => {
            const width = Math.floor(canvas.clientWidth);
            const tenth = Math.max(1, Math.round(width / 10));
            const start = readoutX ?? 0;
            const steps = {
                ArrowLeft: start - 1, ArrowDown: start - 1, ArrowRight: start + 1, ArrowUp: start + 1,
                PageDown: start - tenth, PageUp: start + tenth, Home: 0, End: width - 1,
            };
            if (!(event.key in steps) || event.altKey || event.ctrlKey || event.metaKey)
                return;
            event.preventDefault();
            const x = Math.min(width - 1, Math.max(0, steps[event.key]));
            if (!showReadoutAt(x))
                return;
            const line = byId('readout-line');
            line.style.left = `${x}px`;
            line.hidden = false;
        });
        canvas.addEventListener('blur', () => { byId('readout-line').hidden = true; });

        // The menu gives the focus back to what opened it.
        let menuOpener = null;
        function openMenu(left, top, opener) {
            menuOpener = opener;
            menu.style.left = `${left}px`;
            menu.style.top = `${top}px`;
            menu.hidden = false;
            byId('color-set-item').focus();
        }
        function closeMenu() {
            menu.hidden = true;
            if (menu.contains(document.activeElement))
                menuOpener?.focus();
        }
        canvas.addEventListener('contextmenu', (event) => {
            event.preventDefault();
            const bounds = canvas.getBoundingClientRect();
            openMenu(event.clientX - bounds.left, event.clientY - bounds.top, canvas);
        });
        byId('options').addEventListener('click', () => openMenu(4, 4, byId('options')));
        byId('color-set-item').addEventListener('click', () => {
            closeMenu();
            session.useOtherColorSet();
            sync();
            draw();
        });
        menu.addEventListener('keydown', (event) => {
            if (event.key === 'Escape') {
                event.preventDefault();
                closeMenu();
            }
        });
        document.addEventListener('pointerdown', (event) => {
            if (!menu.hidden && !menu.contains(event.target))
                closeMenu();
        });

        byId('markers').addEventListener('change', (event) => {
            session.setTimeMarkers(event.target.checked);
            draw();
        });

        const pngBlob = (picture) => new Promise((resolve) => picture.toBlob(resolve, 'image/png'));
        // The saved chart has one pixel per CSS pixel, as on a screen at 100 %;
        // the copy holds what the screen shows.
        function chartAtCssPixels() {
            const picture = document.createElement('canvas');
            render(picture, 1);
            return picture;
        }
        async function copyChart() {
            try {
                await navigator.clipboard.write([new ClipboardItem({ 'image/png': pngBlob(canvas) })]);
            } catch (error) {
                // The browser keeps its clipboard for itself: nothing to copy to.
            }
        }
        byId('copy-chart').addEventListener('click', copyChart);
        byId('total-time').addEventListener('click', copyChart);
        byId('save-png').addEventListener('click', async () => {
            const date = now();
            download(await pngBlob(chartAtCssPixels()),
                core.suggestedChartName(date.year, date.month, date.day, date.hour, date.minute, 'png'));
        });
        byId('save-svg').addEventListener('click', () => {
            const date = now();
            const svg = session.chartSvg(chartWidth(), chartHeight(), fontFamily, fontSize, measureAt(1));
            download(new Blob([svg], { type: 'image/svg+xml' }),
                core.suggestedChartName(date.year, date.month, date.day, date.hour, date.minute, 'svg'));
        });

        // The observer also draws the first picture, once the canvas has its size.
        new ResizeObserver(() => draw()).observe(frame);
        redrawOnRatioChange();
        sync();
        return {
            // The readouts empty: they showed a calculation that may be gone.
            update() {
                byId('readout-time').textContent = '';
                curveRows.forEach((controls) => {
                    controls.readout.textContent = '';
                });
                readoutX = null;
                byId('readout-line').hidden = true;
                canvas.removeAttribute('aria-valuetext');
                sync();
                draw();
            },
        };
    }

    // The printed report: its heading and its four plots come from the core
    // when the browser prints, by Ctrl+P or by the page's own button.
    function preparePrintedReport(core, session) {
        const fontFamily = getComputedStyle(document.documentElement).fontFamily;
        const fontSize = 15;
        const context = document.createElement('canvas').getContext('2d');
        context.font = `${fontSize}px ${fontFamily}`;
        const measure = (text) => textExtent(context, text);
        function fillReport() {
            const date = now();
            const heading = session.reportHeading(date.year, date.month, date.day, date.hour, date.minute);
            for (const part of ['title', 'mode', 'date', 'file', 'remark'])
                byId(`report-${part}`).textContent = heading[part];
            // Two plots side by side across the page, two rows of them.
            const svg = session.reportPlots(1000, 560, fontFamily, fontSize, measure);
            const plots = new DOMParser().parseFromString(svg, 'image/svg+xml').documentElement;
            byId('report-plots').replaceChildren(document.importNode(plots, true));
        }
        window.addEventListener('beforeprint', fillReport);
        byId('print').addEventListener('click', () => window.print());
    }

    createKurvexCore({ wasmBinary: decodeBase64(byId('kurvex-core').textContent) }).then(start);
})();
