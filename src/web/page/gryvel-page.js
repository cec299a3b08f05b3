// The page around the game's WebAssembly: loads the pictures and texts with a progress bar,
// inflates each picture's image data with the browser's own decompressor (the game undoes the
// PNG filters itself, as the native game does), and runs the game.
//
// Test mode, a contract the tests rely on: index.html?frames=N&density=D&rules=R&keys=F (each
// optional; the runner's defaults: one lap, density 1, lockon, no keys; F a key script fetched
// relative to the page) runs steps 0 to N - 1 as fast as it can, without sound, shows the frame
// of step N - 1, puts it as a PNG data URL in the text of #frame and sets the title to "done"
// (on a failure, the message in the page and the title "error").
'use strict';

(function () {
    const statusLine = document.getElementById('status');
    const bar = document.querySelector('#bar div');
    const screen = document.getElementById('screen');

    function fail(text) {
        document.getElementById('loading').style.display = 'block';
        statusLine.textContent = text;
        statusLine.className = 'error';
        document.getElementById('bar').style.display = 'none';
        document.title = 'error';
    }

    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        fail('gryvel needs a browser with WebAssembly, and this one has none.');
        return;
    }

    const params = new URLSearchParams(location.search);
    const testMode = ['frames', 'density', 'rules', 'keys'].some((name) => params.has(name));
    const kLapSteps = 14300;

    // The density the page draws at: its device pixel ratio, as the native game takes the
    // screen's, to 1, 1.5 or 2.
    function pageDensity() {
        const ratio = window.devicePixelRatio || 1;
        return ratio >= 2 ? 2 : ratio >= 1.5 ? 1.5 : 1;
    }

    // Fetches every file in `paths` as bytes, the bar showing the share received. A file that
    // cannot be fetched throws, naming it.
    async function fetchAll(paths) {
        const sizes = new Map();
        const received = new Map();
        const show = () => {
            let total = 0;
            let done = 0;
            for (const path of paths) {
                total += sizes.get(path) || 0;
                done += received.get(path) || 0;
            }
            if (total > 0) bar.style.width = Math.min(100, (100 * done) / total).toFixed(1) + '%';
        };
        return Promise.all(
            paths.map(async (path) => {
                let response;
                try {
                    response = await fetch(path);
                } catch (error) {
                    throw new Error(path + ': cannot be fetched (' + error.message + ')');
                }
                if (!response.ok) {
                    throw new Error(path + ': cannot be fetched (' + response.status + ' ' +
                        response.statusText + ')');
                }
                sizes.set(path, Number(response.headers.get('Content-Length')) || 0);
                const reader = response.body.getReader();
                const parts = [];
                let length = 0;
                for (;;) {
                    const { done, value } = await reader.read();
                    if (done) break;
                    parts.push(value);
                    length += value.length;
                    received.set(path, length);
                    show();
                }
                const bytes = new Uint8Array(length);
                let offset = 0;
                for (const part of parts) {
                    bytes.set(part, offset);
                    offset += part.length;
                }
                return bytes;
            }));
    }

    // The image data of a PNG, inflated: its IDAT chunks joined and run through the browser's
    // zlib decompressor. Anything that is not a whole PNG throws, naming the file.
    async function inflatePng(path, bytes) {
        const signature = [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a];
        if (bytes.length < 8 || signature.some((b, i) => bytes[i] !== b)) {
            throw new Error(path + ': not a PNG file');
        }
        const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        const data = [];
        let offset = 8;
        let ended = false;
        while (offset + 12 <= bytes.length) {
            const length = view.getUint32(offset);
            const type = String.fromCharCode(...bytes.subarray(offset + 4, offset + 8));
            if (offset + 12 + length > bytes.length) break;
            if (type === 'IDAT') data.push(bytes.subarray(offset + 8, offset + 8 + length));
            offset += 12 + length;
            if (type === 'IEND') {
                ended = true;
                break;
            }
        }
        if (!ended || data.length === 0) throw new Error(path + ': cut short or broken (no image data end)');
        try {
            const stream = new Blob(data).stream().pipeThrough(new DecompressionStream('deflate'));
            return new Uint8Array(await new Response(stream).arrayBuffer());
        } catch (error) {
            throw new Error(path + ': its image data cannot be inflated (' + error.message + ')');
        }
    }

    function loadScript(src) {
        return new Promise((resolve, reject) => {
            const script = document.createElement('script');
            script.src = src;
            script.onload = resolve;
            script.onerror = () => reject(new Error(src + ': cannot be fetched'));
            document.head.appendChild(script);
        });
    }

    // The game's files into the module's file system, where the game reads them.
    async function installFiles(module, density, keysPath) {
        const pictures = ['images/back01.png', 'images/jiki1.png'];
        // The 2x pictures only where the density draws from them.
        if (density >= 1.5) pictures.push('images/back01@2x.png', 'images/jiki1@2x.png');
        const others = ['texts/masks.bin'];
        if (keysPath) others.push(keysPath);
        const fetched = await fetchAll(pictures.concat(others));
        module.FS.mkdir('/images');
        module.FS.mkdir('/texts');
        for (let i = 0; i < pictures.length; ++i) {
            statusLine.textContent = 'Preparing ' + pictures[i] + '…';
            const rows = await inflatePng(pictures[i], fetched[i]);
            module.FS.writeFile('/' + pictures[i], fetched[i]);
            module.FS.writeFile('/' + pictures[i] + '.rows', rows);
        }
        module.FS.writeFile('/texts/masks.bin', fetched[pictures.length]);
        return keysPath ? new TextDecoder().decode(fetched[pictures.length + 1]) : '';
    }

    function showFrame(module) {
        const width = module._gryvel_frame_width();
        const height = module._gryvel_frame_height();
        const pointer = module._gryvel_frame_rgba();
        const pixels = new Uint8ClampedArray(module.HEAPU8.subarray(pointer, pointer + width * height * 4));
        screen.width = width;
        screen.height = height;
        screen.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    }

    // Headless Chromium's --dump-dom (with --virtual-time-budget) writes the page out once its
    // main thread goes idle with no fetch pending, which a page streaming and inflating its
    // files does between its pieces of work. A task posted after each task keeps it busy until
    // the test is done.
    function holdUntilDone() {
        const channel = new MessageChannel();
        let holding = true;
        channel.port1.onmessage = () => {
            if (holding) channel.port2.postMessage(0);
        };
        channel.port2.postMessage(0);
        return () => {
            holding = false;
        };
    }

    async function runTest(module) {
        const frames = params.has('frames') ? Number(params.get('frames')) : kLapSteps;
        const density = params.has('density') ? Number(params.get('density')) : 1;
        const rules = params.get('rules') || 'lockon';
        const keys = await installFiles(module, density, params.get('keys'));
        statusLine.textContent = 'Running ' + frames + ' steps…';
        await new Promise((resolve) => setTimeout(resolve, 0));
        const result = module.ccall('gryvel_run_steps', 'number', ['number', 'number', 'string', 'string'],
            [frames, density, rules, keys]);
        if (result !== 0) throw new Error(module.UTF8ToString(module._gryvel_error()));
        showFrame(module);
        document.getElementById('loading').style.display = 'none';
        document.getElementById('frame').textContent = screen.toDataURL('image/png');
        document.title = 'done';
    }

    async function start() {
        await loadScript('gryvel.js');
        const module = await createGryvel({
            print: (text) => console.log(text),
            printErr: (text) => console.warn(text),
        });
        if (testMode) {
            await runTest(module);
        } else {
            fail('Play in the page is not here yet: add ?frames=N to run the test mode.');
        }
    }

    const release = testMode ? holdUntilDone() : () => {};
    start()
        .catch((error) => fail(error.message || String(error)))
        .finally(release);
})();
