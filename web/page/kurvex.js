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

    function start(core) {
        const session = new core.PageSession();
        const rows = byId('rows');
        const status = byId('status');
        const modeList = byId('mode');
        const calcButton = byId('calc');
        const separator = byId('separator');

        document.title = 'J6 Kurvex  - V ' + core.version();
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

        function showStatus(shown) {
            status.textContent = shown.text;
            status.classList.toggle('alert', shown.alert && shown.text !== '');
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
                const label = document.createElement('td');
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

        // An edit the cell refuses leaves its old value; one it takes
        // discards the calculation, whose results and chart empty.
        function commitCell(input) {
            const rowNumber = Number(input.dataset.row);
            const refused = session.commitCell(rowNumber, input.value);
            if (refused.text !== '')
                showStatus(refused);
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
            showStatus(session.typingRefusal(Number(input.dataset.row), input.value));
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

        calcButton.addEventListener('click', () => {
            if (document.activeElement && document.activeElement.dataset.row)
                commitCell(document.activeElement);
            showStatus(session.calculate());
            // No export is offered before the first calculation; later the
            // export itself says when the table has none of its own.
            byId('export').disabled = false;
            resultsShown();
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
            if (event.dataTransfer.files.length === 1)
                openParameterFile(event.dataTransfer.files[0]);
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
        const font = `${fontSize}px ${fontFamily}`;
        const curveRows = [];

        // The chart places its labels by the extents of this font.
        function measure(text) {
            context.font = font;
            const metrics = context.measureText(text);
            const descent = Math.ceil(metrics.fontBoundingBoxDescent);
            return {
                width: Math.round(metrics.width),
                height: Math.ceil(metrics.fontBoundingBoxAscent) + descent,
                descent,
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
            const readout = document.createElement('output');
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
                controls.readout.setAttribute('aria-label', `${spoken} readout`);
            });
            byId('time-row').hidden = state.timeName === '';
            byId('time-name').textContent = state.timeName;
            byId('markers').checked = state.markers;
            byId('total-time').textContent = state.totalTime;
            byId('color-set-item').textContent = state.colorSetChoice;
        }

        function draw() {
            const width = Math.max(1, Math.floor(canvas.clientWidth));
            const height = Math.max(1, Math.floor(canvas.clientHeight));
            if (canvas.width !== width || canvas.height !== height) {
                canvas.width = width;
                canvas.height = height;
            }
            const picture = session.drawChart(width, height, measure);
            const pixels = picture.pixels;
            const view = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length);
            context.putImageData(new ImageData(view, width, height), 0, 0);
            context.font = font;
            context.textBaseline = 'alphabetic';
            for (const label of picture.texts) {
                context.fillStyle = label.color;
                context.fillText(label.text, label.x, label.y);
            }
        }

        function showReadout(event) {
            const bounds = canvas.getBoundingClientRect();
            const readout = session.readout(Math.floor(event.clientX - bounds.left));
            if (!readout)
                return;
            byId('readout-time').textContent = readout.time;
            curveRows.forEach((controls, curve) => {
                controls.readout.textContent = readout.values[curve];
            });
        }
        canvas.addEventListener('pointermove', showReadout);
        canvas.addEventListener('pointerdown', showReadout);

        function openMenu(left, top) {
            menu.style.left = `${left}px`;
            menu.style.top = `${top}px`;
            menu.hidden = false;
            byId('color-set-item').focus();
        }
        function closeMenu() {
            menu.hidden = true;
        }
        canvas.addEventListener('contextmenu', (event) => {
            event.preventDefault();
            const bounds = canvas.getBoundingClientRect();
            openMenu(event.clientX - bounds.left, event.clientY - bounds.top);
        });
        byId('options').addEventListener('click', () => openMenu(4, 4));
        byId('color-set-item').addEventListener('click', () => {
            closeMenu();
            session.useOtherColorSet();
            sync();
            draw();
        });
        menu.addEventListener('keydown', (event) => {
            if (event.key === 'Escape')
                closeMenu();
        });
        document.addEventListener('pointerdown', (event) => {
            if (!menu.hidden && !menu.contains(event.target))
                closeMenu();
        });

        byId('markers').addEventListener('change', (event) => {
            session.setTimeMarkers(event.target.checked);
            draw();
        });

        const pngBlob = () => new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
        async function copyChart() {
            try {
                await navigator.clipboard.write([new ClipboardItem({ 'image/png': pngBlob() })]);
            } catch (error) {
                // The browser keeps its clipboard for itself: nothing to copy to.
            }
        }
        byId('copy-chart').addEventListener('click', copyChart);
        byId('total-time').addEventListener('click', copyChart);
        byId('save-png').addEventListener('click', async () => {
            const date = now();
            download(await pngBlob(),
                core.suggestedChartName(date.year, date.month, date.day, date.hour, date.minute, 'png'));
        });
        byId('save-svg').addEventListener('click', () => {
            const date = now();
            const svg = session.chartSvg(canvas.width, canvas.height, fontFamily, fontSize, measure);
            download(new Blob([svg], { type: 'image/svg+xml' }),
                core.suggestedChartName(date.year, date.month, date.day, date.hour, date.minute, 'svg'));
        });

        // The observer also draws the first picture, once the canvas has its size.
        new ResizeObserver(() => draw()).observe(canvas);
        sync();
        return {
            // The readouts empty: they showed a calculation that may be gone.
            update() {
                byId('readout-time').textContent = '';
                curveRows.forEach((controls) => {
                    controls.readout.textContent = '';
                });
                sync();
                draw();
            },
        };
    }

    createKurvexCore({ wasmBinary: decodeBase64(byId('kurvex-core').textContent) }).then(start);
})();
