// The page around the game's WebAssembly. It carries the browser's parts to the game and back:
// it fetches the files the game names, with a bar that counts every stage the first frame waits
// for, inflates each picture's image data with the browser's own decompressor (the game undoes
// the PNG filters itself, as the native game does), decodes the sounds with Web Audio while the
// game already runs, and hands the game the keys, pads, touches, focus and visibility as they
// come. What the address asks for, which files to fetch, what each key does, the controls, the
// captions and the volume's bounds are the game's, answered by the module.
//
// Test mode, a contract the tests rely on: index.html?frames=N&density=D&rules=R&keys=F (each
// optional; the runner's defaults: one lap, density 1, lockon, no keys; F a key script fetched
// relative to the page) runs steps 0 to N - 1 as fast as it can, without sound, shows the frame
// of step N - 1, puts it as a PNG data URL in the text of #frame and sets the title to "done"
// (on a failure, the message in the page and the title "error"). With &time every step is
// drawn, and #timing (and the title, after "done") says the median and heaviest step after the
// first.
'use strict';

(function () {
    const byId = (id) => document.getElementById(id);
    const statusLine = byId('status');
    const bar = document.querySelector('#bar div');
    const screen = byId('screen');
    const stage = byId('stage');
    const caption = byId('caption');
    const notice = byId('notice');

    function fail(text) {
        byId('start').hidden = false;
        byId('loading').hidden = false;
        byId('ready').hidden = true;
        statusLine.textContent = text;
        statusLine.className = 'error';
        byId('bar').hidden = true;
        document.title = 'error';
    }

    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
        fail('gryvel needs a browser with WebAssembly, and this one has none.');
        return;
    }

    // The kinds of file the module names (web_main.cpp).
    const kPicture = 0;
    const kOptionalPicture = 1;
    const kTexts = 2;
    const kKeyScript = 3;
    const kSound = 4;

    // The bar counts what the first frame waits for, each stage its share of the whole: the
    // program's bytes, the files' bytes (fetched side by side), each picture prepared and the
    // game made. It is full only at the first frame; the music comes after it.
    const kShares = { program: 0.1, files: 0.6, prepared: 0.3 };
    const progress = { sizes: new Map(), received: new Map(), group: new Map(), steps: 1, stepsDone: 0 };
    function fetchedShare(group) {
        let total = 0;
        let done = 0;
        for (const [path, size] of progress.sizes) {
            if (progress.group.get(path) !== group) continue;
            total += size;
            done += Math.min(size, progress.received.get(path) || 0);
        }
        return total > 0 ? done / total : 0;
    }
    function showProgress(text) {
        const share = kShares.program * fetchedShare('program') + kShares.files * fetchedShare('files') +
            kShares.prepared * (progress.stepsDone / progress.steps);
        bar.style.width = (100 * Math.min(1, share)).toFixed(1) + '%';
        if (text) statusLine.textContent = text;
    }

    // The bytes of `path`; null for an optional file that is not there. Anything else that
    // cannot be fetched throws, naming the file. `group`: its share of the bar (none: not
    // counted).
    async function fetchBytes(path, optional = false, group = 'files') {
        let response;
        try {
            response = await fetch(path);
        } catch (error) {
            throw new Error(path + ': cannot be fetched (' + error.message + ')');
        }
        if (!response.ok && response.status === 404 && optional) {
            progress.sizes.delete(path);
            return null;
        }
        if (!response.ok) {
            throw new Error(path + ': cannot be fetched (' + response.status + ' ' + response.statusText + ')');
        }
        const counted = group !== null;
        if (counted) {
            progress.sizes.set(path, Number(response.headers.get('Content-Length')) || 0);
            progress.group.set(path, group);
        }
        const reader = response.body.getReader();
        const parts = [];
        let length = 0;
        for (;;) {
            const { done, value } = await reader.read();
            if (done) break;
            parts.push(value);
            length += value.length;
            if (counted) {
                progress.received.set(path, length);
                showProgress();
            }
        }
        const bytes = new Uint8Array(length);
        let offset = 0;
        for (const part of parts) {
            bytes.set(part, offset);
            offset += part.length;
        }
        return bytes;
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
            return await unpack(data, 'deflate');
        } catch (error) {
            throw new Error(path + ': its image data cannot be inflated (cut short or broken)');
        }
    }

    async function unpack(parts, format) {
        const stream = new Blob(parts).stream().pipeThrough(new DecompressionStream(format));
        return new Uint8Array(await new Response(stream).arrayBuffer());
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

    // A file of the page's into the module's file system, at the same path.
    function writeFile(module, path, bytes) {
        const folder = path.substring(0, path.lastIndexOf('/'));
        if (folder) module.FS.mkdirTree('/' + folder);
        module.FS.writeFile('/' + path, bytes);
    }

    // The files the module names, as [{path, kind, sound}].
    function pageFiles(module) {
        const files = [];
        for (let i = 0; i < module._gryvel_page_file_count(); ++i) {
            files.push({
                path: module.UTF8ToString(module._gryvel_page_file_path(i)),
                kind: module._gryvel_page_file_kind(i),
                sound: module.UTF8ToString(module._gryvel_page_file_sound(i)),
            });
        }
        return files;
    }

    // Files the module named, fetched side by side and put where the game reads them: the
    // pictures with their inflated rows (inflated side by side too), the texts unpacked, the
    // key script. `group`: their share of the bar (null: none).
    async function installFiles(module, files, group = 'files') {
        const fetched = await Promise.all(files.map((file) => fetchBytes(file.path, file.kind === kOptionalPicture, group)));
        const pictures = [];
        for (let i = 0; i < files.length; ++i) {
            const { path, kind } = files[i];
            const bytes = fetched[i];
            if (bytes === null) continue;
            if (kind === kPicture || kind === kOptionalPicture) {
                if (group !== null) showProgress('Preparing the pictures…');
                pictures.push(inflatePng(path, bytes).then((rows) => {
                    writeFile(module, path, bytes);
                    writeFile(module, path + '.rows', rows);
                    if (group !== null) {
                        progress.stepsDone += 1;
                        showProgress();
                    }
                }));
            } else if (kind === kTexts) {
                let texts;
                try {
                    texts = await unpack([bytes], 'gzip');
                } catch (error) {
                    throw new Error(path + ': cut short or broken (it cannot be unpacked)');
                }
                writeFile(module, path.replace(/\.gz$/, ''), texts);
            } else if (kind === kKeyScript) {
                writeFile(module, path, bytes);
            }
        }
        await Promise.all(pictures);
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

    function showFrame(module) {
        const width = module._gryvel_frame_width();
        const height = module._gryvel_frame_height();
        const pointer = module._gryvel_frame_rgba();
        const pixels = new Uint8ClampedArray(module.HEAPU8.subarray(pointer, pointer + width * height * 4));
        screen.width = width;
        screen.height = height;
        screen.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    }

    async function runTest(module) {
        byId('start').classList.add('test');
        await installFiles(module, pageFiles(module));
        showProgress('Running the steps…');
        await new Promise((resolve) => setTimeout(resolve, 0));
        if (module._gryvel_run_steps() !== 0) throw gameError(module);
        showFrame(module);
        byId('start').hidden = true;
        byId('frame').textContent = screen.toDataURL('image/png');
        if (module._gryvel_page_timed()) {
            const timing = 'median ' + module._gryvel_median_ms().toFixed(2) + ' ms heaviest ' +
                module._gryvel_heaviest_ms().toFixed(2) + ' ms';
            byId('timing').textContent = timing;
            document.title = 'done ' + timing;
        } else {
            document.title = 'done';
        }
    }

    // The game's sounds through Web Audio. The game decides every play (the name, how far in
    // it starts, the restart fade's curve); this only carries them out: a name restarted fades
    // its play before it out, different names overlap, a hold suspends them all.
    async function makeSounds(context, fetched) {
        const master = context.createGain();
        master.connect(context.destination);
        const buffers = new Map();
        for (const [name, path, bytes] of fetched) {
            try {
                buffers.set(name, await context.decodeAudioData(bytes.buffer.slice(0)));
            } catch (error) {
                throw new Error(path + ': cannot be decoded (' + (error.message || error) + ')');
            }
        }
        const playing = new Map();
        let fade = new Float32Array([1, 0]);
        return {
            rate: () => context.sampleRate,
            setFade(curve) {
                fade = curve;
            },
            has: (name) => buffers.has(name),
            play(name, offset) {
                const buffer = buffers.get(name);
                if (!buffer) return;
                const now = context.currentTime;
                const before = playing.get(name);
                if (before) {
                    const seconds = (fade.length - 1) / context.sampleRate;
                    before.gain.gain.setValueCurveAtTime(fade, now, seconds);
                    before.source.stop(now + seconds);
                    playing.delete(name);
                }
                if (offset >= buffer.duration) return;
                const gain = context.createGain();
                gain.connect(master);
                const source = context.createBufferSource();
                source.buffer = buffer;
                source.connect(gain);
                source.onended = () => {
                    if (playing.get(name) && playing.get(name).source === source) playing.delete(name);
                };
                source.start(now, offset);
                playing.set(name, { source, gain });
            },
            setVolume(level) {
                master.gain.value = level;
            },
            hold(on) {
                if (on) context.suspend();
                else context.resume();
            },
        };
    }

    function storage(name) {
        try {
            return localStorage.getItem(name) || '';
        } catch (error) {
            return '';
        }
    }

    // The canvas as large as the visible part of the page allows (the phone's safe areas left
    // out), the field's shape kept: letterboxed, never cropped.
    function fitter(module) {
        const fieldWidth = module._gryvel_field_width();
        const fieldHeight = module._gryvel_field_height();
        return () => {
            const visible = window.visualViewport;
            const width = Math.min(stage.clientWidth, visible ? visible.width : Infinity);
            const height = Math.min(stage.clientHeight, visible ? visible.height : Infinity);
            const scale = Math.min(width / fieldWidth, height / fieldHeight);
            screen.style.width = Math.floor(fieldWidth * scale) + 'px';
            screen.style.height = Math.floor(fieldHeight * scale) + 'px';
        };
    }

    function toggleFullscreen() {
        if (document.fullscreenElement) {
            document.exitFullscreen().catch(() => {});
        } else if (document.documentElement.requestFullscreen) {
            document.documentElement.requestFullscreen().catch((error) => console.warn('gryvel: ' + error.message));
        }
    }

    // The controls for the start screen, as the module lists them.
    function listControls(module) {
        const list = byId('controls');
        for (let i = 0; module._gryvel_page_controls(i); ++i) {
            const [what, how] = module.UTF8ToString(module._gryvel_page_controls(i)).split('|');
            const item = document.createElement('li');
            const name = document.createElement('b');
            name.textContent = what;
            item.append(name, ' ', how);
            list.appendChild(item);
        }
    }

    async function play(module) {
        listControls(module);
        const files = pageFiles(module);
        // The first frame waits for the 1x pictures alone; the 2x ones, and then the music,
        // come after it.
        const firstFrameFiles = files.filter((file) => file.kind !== kSound && file.kind !== kOptionalPicture);
        const denseFiles = files.filter((file) => file.kind === kOptionalPicture);
        const soundFiles = files.filter((file) => file.kind === kSound);
        progress.steps = firstFrameFiles.filter((file) => file.kind === kPicture).length + 1;
        await installFiles(module, firstFrameFiles);
        // Then the 2x pictures, and the music once they are in, so that each comes as early
        // as it can.
        const denseInstalled = installFiles(module, denseFiles, null);
        const fetchedSounds = denseInstalled.catch(() => {}).then(() => Promise.all(soundFiles.map(
            (file) => fetchBytes(file.path, false, null).then((bytes) => [file.sound, file.path, bytes]))));

        const context2d = screen.getContext('2d');
        module.gryvelShowFrame = (pointer, width, height) => {
            if (screen.width !== width || screen.height !== height) {
                screen.width = width;
                screen.height = height;
            }
            const pixels = new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4);
            context2d.putImageData(new ImageData(pixels, width, height), 0, 0);
        };
        module.gryvelShowCaption = (text, dim) => {
            caption.textContent = text;
            caption.hidden = !text;
            stage.classList.toggle('dim', dim);
        };
        module.gryvelStoreVolume = (level, muted) => {
            try {
                localStorage.setItem('gryvel-volume', level);
                localStorage.setItem('gryvel-muted', muted);
            } catch (error) {
                // A browser that keeps nothing: the volume lasts this visit.
            }
        };
        const fit = fitter(module);
        fit();
        window.addEventListener('resize', fit);
        if (window.visualViewport) window.visualViewport.addEventListener('resize', fit);
        document.addEventListener('fullscreenchange', fit);

        showProgress('Starting the game…');
        await new Promise((resolve) => setTimeout(resolve, 0));
        if (module._gryvel_play_open() !== 0) throw gameError(module);
        module.ccall('gryvel_play_restore_volume', null, ['string', 'string'],
            [storage('gryvel-volume'), storage('gryvel-muted')]);
        module._gryvel_play_first_frame();
        progress.stepsDone = progress.steps;
        showProgress();
        screen.removeAttribute('hidden');
        performance.mark('gryvel-first-frame');
        byId('loading').hidden = true;
        byId('ready').hidden = false;
        const playButton = byId('play');
        playButton.focus();

        // The sound: decoded while the game runs, and started once the browser allows it (the
        // Play button, or a key press or tap later); the game starts the music where the stage
        // has got to.
        const AudioContextClass = window.AudioContext || window.webkitAudioContext;
        const context = AudioContextClass ? new AudioContextClass() : null;
        let decoded = false;
        const startSound = () => {
            if (!decoded || context.state !== 'running') return;
            if (module._gryvel_play_start_sound() !== 0) console.warn(gameError(module).message);
        };
        // Every key press and tap asks again until the browser lets the sound run.
        const gestures = ['keydown', 'pointerdown', 'touchend'];
        const allow = () => {
            if (context && context.state !== 'running') context.resume();
        };
        if (context) {
            const running = () => {
                if (context.state !== 'running') return;
                for (const gesture of gestures) window.removeEventListener(gesture, allow, true);
                startSound();
            };
            context.onstatechange = running;
            for (const gesture of gestures) window.addEventListener(gesture, allow, true);
            running();
            fetchedSounds.then((sounds) => makeSounds(context, sounds)).then((sounds) => {
                module.gryvelSounds = sounds;
                decoded = true;
                startSound();
            }, (error) => {
                notice.textContent = error.message + ': playing without sound';
                notice.hidden = false;
            });
        }

        // Sharper frames once the 2x pictures are in: their sheets take a long moment to make
        // on a slow phone, so it is done on the start screen, and Play waits for it.
        const sharpened = denseInstalled.catch((error) => console.warn('gryvel: ' + error.message))
            .then(() => new Promise((resolve) => setTimeout(resolve, 0)))
            .then(() => module._gryvel_play_sharpen());
        let pressed = false;  // the player pressed Play
        let begun = false;  // and the game goes on, once sharpened
        const begin = () => {
            if (pressed) return;
            pressed = true;
            allow();
            playButton.disabled = true;
            playButton.textContent = 'Starting…';
            sharpened.then(() => {
                byId('start').hidden = true;
                byId('buttons').hidden = false;
                begun = true;
                module._gryvel_play_begin();
            });
        };
        playButton.addEventListener('click', begin);

        const key = (event, down) => {
            if (!begun) return;
            const modified = event.ctrlKey || event.altKey || event.metaKey;
            const result = module.ccall('gryvel_play_key', 'number', ['string', 'number', 'number', 'number'],
                [event.key, down ? 1 : 0, event.repeat ? 1 : 0, modified ? 1 : 0]);
            if (result & 1) event.preventDefault();
            if (result & 2) toggleFullscreen();
        };
        window.addEventListener('keydown', (event) => key(event, true));
        window.addEventListener('keyup', (event) => key(event, false));
        window.addEventListener('blur', () => module._gryvel_play_blur());
        document.addEventListener('visibilitychange', () => module._gryvel_play_hidden(document.hidden ? 1 : 0));

        // Touches on the field steer and fire; the buttons are buttons.
        const touch = (kind) => (event) => {
            if (!begun || event.target.closest('button')) return;
            event.preventDefault();
            const box = screen.getBoundingClientRect();
            for (const finger of event.changedTouches) {
                module._gryvel_play_touch(kind, finger.identifier, (finger.clientX - box.left) / box.width,
                    (finger.clientY - box.top) / box.height);
            }
        };
        stage.addEventListener('touchstart', touch(0), { passive: false });
        stage.addEventListener('touchmove', touch(1), { passive: false });
        stage.addEventListener('touchend', touch(2), { passive: false });
        stage.addEventListener('touchcancel', touch(3), { passive: false });
        screen.addEventListener('dblclick', toggleFullscreen);
        byId('pause').addEventListener('click', () => module._gryvel_play_button(0));
        byId('sound').addEventListener('click', () => module._gryvel_play_button(1));
        byId('fullscreen').addEventListener('click', toggleFullscreen);

        // Every pad slot as the Gamepad API reads it now; the game keeps each pad's keys.
        const pollPads = () => {
            const pads = navigator.getGamepads ? navigator.getGamepads() : [];
            for (let i = 0; i < pads.length; ++i) {
                const pad = pads[i];
                if (!pad) {
                    module._gryvel_play_pad(i, 0, 0, 0, 0);
                    continue;
                }
                let buttons = 0;
                pad.buttons.forEach((button, b) => {
                    if (button.pressed && b < 32) buttons |= 1 << b;
                });
                module._gryvel_play_pad(i, 1, pad.axes[0] || 0, pad.axes[1] || 0, buttons >>> 0);
            }
        };

        const probe = module._gryvel_page_probe() !== 0;
        const frame = () => {
            pollPads();
            module._gryvel_play_frame();
            if (probe) document.title = 'gryvel ' + module.UTF8ToString(module._gryvel_play_probe());
            requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
    }

    // What the game wrote to its standard error: the reasons behind its messages.
    const gameErrors = [];
    // The game's message, and the reasons it wrote, as one error.
    function gameError(module) {
        const message = module.UTF8ToString(module._gryvel_error());
        return new Error([message].concat(gameErrors.splice(0)).join('\n'));
    }

    // Until the module says whether this is the test mode, the page holds as the test mode does.
    async function start(release) {
        showProgress('Loading gryvel…');
        const wasm = await fetchBytes('gryvel.wasm', false, 'program');
        await loadScript('gryvel.js');
        const module = await createGryvel({
            wasmBinary: wasm,
            print: (text) => console.log(text),
            printErr: (text) => {
                console.warn(text);
                gameErrors.push(text);
            },
        });
        if (module.ccall('gryvel_page_open', 'number', ['string', 'number'],
            [location.search, window.devicePixelRatio || 1]) !== 0) {
            throw gameError(module);
        }
        if (!module._gryvel_page_test()) {
            release();
            await play(module);
            return;
        }
        await runTest(module);
    }

    const release = holdUntilDone();
    start(release)
        .catch((error) => fail(error.message || String(error)))
        .finally(release);
})();
