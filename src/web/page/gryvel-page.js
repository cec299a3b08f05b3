// The page around the game's WebAssembly: loads the pictures and texts with a progress bar,
// inflates each picture's image data with the browser's own decompressor (the game undoes the
// PNG filters itself, as the native game does), and runs the game.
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
    // ?play (with rules=shothit, density=D, keys=F for a key script played in real time, probe
    // for the state in the title) plays; any of the test mode's parameters alone runs it.
    const testMode = !params.has('play') &&
        ['frames', 'density', 'rules', 'keys'].some((name) => params.has(name));
    const kLapSteps = 14300;

    // The density the page draws at: its device pixel ratio, as the native game takes the
    // screen's, to 1, 1.5 or 2.
    function pageDensity() {
        const ratio = window.devicePixelRatio || 1;
        return ratio >= 2 ? 2 : ratio >= 1.5 ? 1.5 : 1;
    }

    // Fetches every file in `paths` as bytes, the bar showing the share received. A file that
    // cannot be fetched throws, naming it.
    async function fetchAll(paths, optional = new Set()) {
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
                if (!response.ok && response.status === 404 && optional.has(path)) {
                    sizes.set(path, 0);
                    return null;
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

    async function gunzip(path, bytes) {
        try {
            const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip'));
            return new Uint8Array(await new Response(stream).arrayBuffer());
        } catch (error) {
            throw new Error(path + ': cannot be unpacked (' + error.message + ')');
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

    // The game's files into the module's file system, where the game reads them. Returns the
    // key script's text (empty without one) and, with the sounds, each sound's name and bytes.
    async function installFiles(module, density, keysPath, withSounds) {
        const pictures = ['images/back01.png', 'images/jiki1.png'];
        // The 2x pictures only where the density draws from them.
        if (density >= 1.5) pictures.push('images/back01@2x.png', 'images/jiki1@2x.png');
        const others = ['texts/masks.bin.gz'];
        if (keysPath) others.push(keysPath);
        const soundFiles = withSounds ? [...soundPaths.values()] : [];
        // The 2x pictures are optional, as in the native game: without one, the 1x picture is
        // drawn, scaled.
        const optional = new Set(pictures.filter((path) => path.includes('@2x')));
        const fetched = await fetchAll(pictures.concat(others, soundFiles), optional);
        const sounds = withSounds ?
            [...soundPaths.keys()].map((name, i) => [name, fetched[pictures.length + others.length + i]]) : [];
        module.FS.mkdir('/images');
        module.FS.mkdir('/texts');
        for (let i = 0; i < pictures.length; ++i) {
            if (fetched[i] === null) continue;
            statusLine.textContent = 'Preparing ' + pictures[i] + '…';
            const rows = await inflatePng(pictures[i], fetched[i]);
            module.FS.writeFile('/' + pictures[i], fetched[i]);
            module.FS.writeFile('/' + pictures[i] + '.rows', rows);
        }
        module.FS.writeFile('/texts/masks.bin', await gunzip('texts/masks.bin.gz', fetched[pictures.length]));
        const keys = keysPath ? new TextDecoder().decode(fetched[pictures.length + 1]) : '';
        return { keys, sounds };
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
        const { keys } = await installFiles(module, density, params.get('keys'), false);
        statusLine.textContent = 'Running ' + frames + ' steps…';
        await new Promise((resolve) => setTimeout(resolve, 0));
        const timed = params.has('time');
        const result = module.ccall('gryvel_run_steps', 'number',
            ['number', 'number', 'string', 'string', 'string', 'number'],
            [frames, density, rules, keys, params.get('keys') || '', timed ? 1 : 0]);
        if (result !== 0) throw gameError(module);
        showFrame(module);
        document.getElementById('loading').style.display = 'none';
        document.getElementById('frame').textContent = screen.toDataURL('image/png');
        if (timed) {
            document.getElementById('timing').textContent = 'median ' + module._gryvel_median_ms().toFixed(2) +
                ' ms heaviest ' + module._gryvel_heaviest_ms().toFixed(2) + ' ms';
        }
        document.title = 'done';
        if (timed) document.title += ' ' + document.getElementById('timing').textContent;
    }

    // The game's sounds through Web Audio, with the native game's rules: a name restarted
    // cuts its play before with a short fade, different names overlap, a hold holds them all.
    async function makeSounds(module, fetched) {
        const AudioContextClass = window.AudioContext || window.webkitAudioContext;
        if (!AudioContextClass) return null;
        const context = new AudioContextClass();
        const master = context.createGain();
        master.connect(context.destination);
        const buffers = new Map();
        for (const [name, bytes] of fetched) {
            try {
                buffers.set(name, await context.decodeAudioData(bytes.buffer.slice(0)));
            } catch (error) {
                throw new Error(soundPaths.get(name) + ': cannot be decoded (' + (error.message || error) + ')');
            }
        }
        const playing = new Map();
        const cues = [];
        let held = false;
        return {
            context,
            cues,
            has: (name) => buffers.has(name),
            play(name, step, fadeMs) {
                cues.push(step + ' ' + name);
                const buffer = buffers.get(name);
                if (!buffer) return;
                const now = context.currentTime;
                const before = playing.get(name);
                if (before) {
                    before.gain.gain.setValueAtTime(1, now);
                    before.gain.gain.linearRampToValueAtTime(0, now + fadeMs / 1000);
                    before.source.stop(now + fadeMs / 1000);
                }
                const gain = context.createGain();
                gain.connect(master);
                const source = context.createBufferSource();
                source.buffer = buffer;
                source.connect(gain);
                source.onended = () => {
                    if (playing.get(name) && playing.get(name).source === source) playing.delete(name);
                };
                source.start(now);
                playing.set(name, { source, gain });
            },
            setVolume(level) {
                master.gain.value = level;
            },
            hold(on) {
                held = on;
                if (on) context.suspend();
                else if (unlocked) context.resume();
            },
            get held() {
                return held;
            },
        };
    }

    const soundPaths = new Map();
    let unlocked = false;

    // The keys the game reads, by their key script names, numbered as the game numbers them.
    const kGameKeys = { left: 0x25, up: 0x26, right: 0x27, down: 0x28, space: 0x20 };
    const kKeyCodes = {
        ArrowLeft: kGameKeys.left, ArrowUp: kGameKeys.up, ArrowRight: kGameKeys.right,
        ArrowDown: kGameKeys.down, ' ': kGameKeys.space,
    };

    async function play(module) {
        const density = params.has('density') ? Number(params.get('density')) : pageDensity();
        const rules = params.get('rules') || 'lockon';
        for (let i = 0; i < module._gryvel_sound_count(); ++i) {
            soundPaths.set(module.UTF8ToString(module._gryvel_sound_name(i)),
                module.UTF8ToString(module._gryvel_sound_path(i)));
        }
        const files = await installFiles(module, density, params.get('keys'), true);
        const keys = files.keys;
        statusLine.textContent = 'Decoding the music…';
        const sounds = await makeSounds(module, files.sounds);
        module.gryvelSounds = sounds;
        const context2d = screen.getContext('2d');
        module.gryvelShowFrame = (pointer, width, height) => {
            if (screen.width !== width || screen.height !== height) {
                screen.width = width;
                screen.height = height;
            }
            const pixels = new Uint8ClampedArray(module.HEAPU8.buffer, pointer, width * height * 4);
            context2d.putImageData(new ImageData(pixels, width, height), 0, 0);
        };
        // The picture scaled to fit the page, its shape kept, as the native window scales it.
        const fit = () => {
            const scale = Math.min(window.innerWidth / 600, window.innerHeight / 720);
            screen.style.width = Math.floor(600 * scale) + 'px';
            screen.style.height = Math.floor(720 * scale) + 'px';
        };
        fit();
        window.addEventListener('resize', fit);
        if (module.ccall('gryvel_play_open', 'number', ['number', 'string'], [density, rules]) !== 0) {
            throw gameError(module);
        }
        const soundError = module.UTF8ToString(module._gryvel_error());
        if (soundError) console.warn(soundError);
        document.getElementById('loading').style.display = 'none';

        const hint = document.getElementById('hint');
        const caption = (text, ms) => {
            hint.textContent = text;
            hint.style.display = 'block';
            clearTimeout(caption.timer);
            if (ms) caption.timer = setTimeout(() => {
                hint.style.display = paused ? 'block' : 'none';
                if (paused) hint.textContent = 'Paused: P or Esc to go on';
            }, ms);
        };
        if (sounds) caption('Press a key or click to start the sound');
        const unlock = () => {
            if (unlocked || !sounds) return;
            unlocked = true;
            if (!sounds.held) sounds.context.resume();
            if (!paused) hint.style.display = 'none';
        };
        window.addEventListener('click', unlock);

        let paused = false;
        let volume = Number(localStorage.getItem('gryvel-volume') || 100);
        let muted = localStorage.getItem('gryvel-muted') === '1';
        const applyVolume = () => {
            module._gryvel_play_volume(muted ? 0 : volume / 100);
            localStorage.setItem('gryvel-volume', String(volume));
            localStorage.setItem('gryvel-muted', muted ? '1' : '0');
        };
        applyVolume();
        const pressed = new Set();
        window.addEventListener('keydown', (event) => {
            unlock();
            const code = kKeyCodes[event.key];
            if (code !== undefined) {
                event.preventDefault();
                if (!pressed.has(code)) module._gryvel_play_key(code, 1);
                pressed.add(code);
                return;
            }
            const key = event.key.toLowerCase();
            if (key === 'p' || key === 'escape' || key === 'pause') {
                paused = !paused;
                module._gryvel_play_pause(paused ? 1 : 0);
                if (paused) caption('Paused: P or Esc to go on');
                else hint.style.display = 'none';
            } else if (key === 'm') {
                muted = !muted;
                applyVolume();
                caption(muted ? 'Sound off' : 'Sound on', 1000);
            } else if (key === '-' || key === '+' || key === '=') {
                volume = Math.max(0, Math.min(100, volume + (key === '-' ? -10 : 10)));
                muted = false;
                applyVolume();
                caption('Volume ' + volume + '%', 1000);
            }
        });
        window.addEventListener('keyup', (event) => {
            const code = kKeyCodes[event.key];
            if (code === undefined) return;
            event.preventDefault();
            pressed.delete(code);
            module._gryvel_play_key(code, 0);
        });
        window.addEventListener('blur', () => {
            for (const code of pressed) module._gryvel_play_key(code, 0);
            pressed.clear();
        });
        document.addEventListener('visibilitychange', () => module._gryvel_play_hidden(document.hidden ? 1 : 0));

        // Game pads: the first pad's stick or cross moves, its first button fires.
        const padHeld = new Map();
        const pollPads = () => {
            const pad = navigator.getGamepads ? [...navigator.getGamepads()].find((p) => p) : null;
            const want = new Map();
            if (pad) {
                const [x = 0, y = 0] = pad.axes;
                const button = (i) => pad.buttons[i] && pad.buttons[i].pressed;
                want.set(kGameKeys.left, x < -0.5 || button(14));
                want.set(kGameKeys.right, x > 0.5 || button(15));
                want.set(kGameKeys.up, y < -0.5 || button(12));
                want.set(kGameKeys.down, y > 0.5 || button(13));
                want.set(kGameKeys.space, button(0));
            }
            for (const code of Object.values(kGameKeys)) {
                const on = want.get(code) || false;
                if (on !== (padHeld.get(code) || false)) {
                    padHeld.set(code, on);
                    if (!pressed.has(code)) module._gryvel_play_key(code, on ? 1 : 0);
                    if (on) unlock();
                }
            }
        };

        // A key script played in real time, each event at its step (for tests, and demos).
        const script = keys ? keys.split('\n').map((line) => line.trim().split(/\s+/))
            .filter((w) => w.length === 3 && /^\d+$/.test(w[0]) && !w[0].startsWith('#'))
            .map(([step, what, key]) => [Number(step), what === 'down', kGameKeys[key]]) : [];
        let next = 0;
        const probe = params.has('probe');
        const frame = () => {
            pollPads();
            const steps = module._gryvel_play_steps();
            while (next < script.length && script[next][0] <= steps) {
                module._gryvel_play_key(script[next][2], script[next][1] ? 1 : 0);
                ++next;
            }
            module._gryvel_play_frame();
            if (probe) {
                // The sounds played so far, as their count and an FNV-1a hash of their
                // "STEP NAME" lines (the runner's --cues lines, each ended by a newline).
                const cues = sounds ? sounds.cues : [];
                let hash = 0x811c9dc5;
                for (const byte of new TextEncoder().encode(cues.map((line) => line + '\n').join(''))) {
                    hash = Math.imul(hash ^ byte, 0x01000193) >>> 0;
                }
                document.title = 'gryvel steps=' + module._gryvel_play_steps() + ' x=' +
                    module._gryvel_play_fighter_x().toFixed(1) + ' y=' +
                    module._gryvel_play_fighter_y().toFixed(1) + ' cues=' + cues.length +
                    ' fnv=' + hash.toString(16);
            }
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

    async function start() {
        await loadScript('gryvel.js');
        const module = await createGryvel({
            print: (text) => console.log(text),
            printErr: (text) => {
                console.warn(text);
                gameErrors.push(text);
            },
        });
        if (testMode) await runTest(module);
        else await play(module);
    }

    const release = testMode ? holdUntilDone() : () => {};
    start()
        .catch((error) => fail(error.message || String(error)))
        .finally(release);
})();
