// Orca, the screen reader Debian ships, heard: its whole session started
// for one test file on the X server in DISPLAY (a window manager there), as
// a desktop starts it, and what it speaks caught as it speaks it.
//   - a private D-Bus session bus (the AT-SPI bus starts from it when asked);
//   - speech-dispatcher with its dummy module, which speaks nothing, and
//     libao's null driver, from a configuration of the test's own;
//   - orca with its default settings, its preferences in the test's folder,
//     and an orca-customizations.py there that writes each string handed to
//     the speech server, flushed, to a file of the test's (Orca's debug file
//     is block-buffered, and with a speech server some speech never reaches
//     its SPEECH OUTPUT lines);
//   - HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_RUNTIME_DIR in the test's
//     folder, and GNOME_ACCESSIBILITY=1 for the browser started after it.
// Keys are real: XTest through xdotool, to whatever has the X server's focus.
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync, chmodSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { endProcessGroup } from './driver.mjs';
import { sleep, waitFor } from './helpers.mjs';

// Orca's speech server, wrapped: each utterance a line, "SAY text"; what
// it says of a key pressed (its key echo) marked "ECHO", a stop (speech cut
// short) "STOP", and each language it asks speech-dispatcher for "LANG".
// Orca 43 names the character's method speakCharacter, 48 speak_character.
const kCustomizations = `import os
from orca import speechdispatcherfactory as _factory
_log = open(os.environ['HANDVIEW_SPEECH_LOG'], 'a', buffering=1)
_depth = [0]
def _wrap(cls, name, kind):
    original = getattr(cls, name, None)
    if original is None:
        return
    def wrapped(self, *args, **kwargs):
        text = args[0] if args else kwargs.get('text')
        if _depth[0] == 0 and (text or kind == 'STOP'):
            _log.write(kind + ' ' + ' '.join(str(text or '').split()) + '\\n')
        _depth[0] += kind != 'SAY'
        try:
            return original(self, *args, **kwargs)
        finally:
            _depth[0] -= kind != 'SAY'
    setattr(cls, name, wrapped)
for _name, _kind in (('speak', 'SAY'), ('speakCharacter', 'ECHO'), ('speak_character', 'ECHO'),
                     ('speakKeyEvent', 'ECHO'), ('speak_key_event', 'ECHO'), ('stop', 'STOP')):
    _wrap(_factory.SpeechServer, _name, _kind)
import speechd.client as _speechd
def _asked(original):
    def set_language(self, language, *rest):
        _log.write('LANG ' + str(language) + '\\n')
        return original(self, language, *rest)
    return set_language
_speechd.SSIPClient.set_language = _asked(_speechd.SSIPClient.set_language)
# Reading on (Orca's say all, as at a page's load) speaks its utterances one by one as it goes.
def _logged(iterator):
    for context, acss in iterator:
        _log.write('SAY ' + ' '.join(str(context.utterance).split()) + '\\n')
        yield context, acss
for _name in ('sayAll', 'say_all'):
    _original = getattr(_factory.SpeechServer, _name, None)
    if _original is not None:
        setattr(_factory.SpeechServer, _name, (lambda original: lambda self, iterator, *rest: original(self, _logged(iterator), *rest))(_original))
`;

const kQuiet = 1500;  // ms without a word: Orca has said what it had to say
// ms without a word since a key, where it has said nothing yet: on a loaded
// machine Orca 48 takes more than kQuiet to make the words of a dialog's
// whole text as the focus enters it.
const kFirstWord = 4000;

// Other Orcas of this user, anywhere on the machine (a root made with
// chroot shares its processes): Orca will not start beside one.
function otherOrcas() {
    try {
        return execFileSync('pgrep', ['-u', String(process.getuid()), '-x', 'orca']).toString().trim().split('\n');
    } catch {
        return [];  // pgrep found none
    }
}

export async function startOrca() {
    // One that is ending (another test file's) is waited for.
    for (let i = 0, others = otherOrcas(); others.length; i++, others = otherOrcas()) {
        if (i === 50) {
            throw new Error(`Orca runs already for this user (processes ${others.join(', ')}), and it starts only one a user: ` +
                'end it, or run no other Orca test at the same time');
        }
        await sleep(200);
    }
    const dir = mkdtempSync(join(tmpdir(), 'handview-orca-'));
    const home = join(dir, 'home'), prefs = join(dir, 'prefs'), run = join(dir, 'run');
    for (const d of [home, prefs, run, join(home, '.config', 'speech-dispatcher')]) mkdirSync(d, { recursive: true });
    chmodSync(run, 0o700);
    writeFileSync(join(home, '.config', 'speech-dispatcher', 'speechd.conf'),
        'AudioOutputMethod "libao"\nDefaultModule dummy\nAddModule "dummy" "sd_dummy" ""\n');
    writeFileSync(join(home, '.libao'), 'default_driver=null\n');
    writeFileSync(join(prefs, 'orca-customizations.py'), kCustomizations);
    const log = join(dir, 'speech.log');
    writeFileSync(log, '');
    const env = {
        ...process.env, HOME: home, XDG_CONFIG_HOME: join(home, '.config'), XDG_DATA_HOME: join(home, '.local', 'share'),
        XDG_RUNTIME_DIR: run, HANDVIEW_SPEECH_LOG: log, GNOME_ACCESSIBILITY: '1', NO_AT_BRIDGE: '0',
    };
    const children = [];
    const start = (command, args, options = {}) => {
        const child = spawn(command, args, { env, detached: true, stdio: ['ignore', options.stdout || 'ignore', 'ignore'] });
        children.push(child);
        return child;
    };
    const orca = {
        dir, env, log, children,
        version: execFileSync('orca', ['--version'], { env }).toString().trim(),
        // Its major version: "43.1" (Debian 12), "Orca version 48.1, AT-SPI2 version: 2.56.2" (13).
        get major() { return Number(/(\d+)\.\d+/.exec(this.version)?.[1]); },
        // Every line since the session began.
        lines: () => readFileSync(log, 'utf8').split('\n').filter(Boolean),
        async close() {
            for (const child of children.reverse()) await endProcessGroup(child.pid);
            rmSync(dir, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
        },
    };
    try {
        const bus = start('dbus-daemon', ['--session', '--nofork', '--print-address=1'], { stdout: 'pipe' });
        env.DBUS_SESSION_BUS_ADDRESS = await new Promise((resolve, reject) => {
            let out = '';
            bus.stdout.on('data', (d) => { out += d; if (out.includes('\n')) resolve(out.trim()); });
            bus.on('exit', () => reject(new Error('dbus-daemon ended')));
        });
        execFileSync('speech-dispatcher', ['--spawn', '-C', join(home, '.config', 'speech-dispatcher')], { env, stdio: 'ignore' });
        // speech-dispatcher --spawn leaves a server of its own, ended with the bus's session.
        start('orca', ['-u', prefs, '--debug-file', join(dir, 'orca-debug.out')]);
        await waitFor(() => orca.lines().some((l) => l === 'SAY Screen reader on.'), 'Orca did not start in 30 s', 30000);
    } catch (e) {
        // What Orca wrote last says why it did not start.
        let last = '';
        try { last = readFileSync(join(dir, 'orca-debug.out'), 'utf8').split('\n').slice(-15).join('\n'); } catch { /* none written */ }
        await orca.close();
        throw new Error(`${e.message}${last ? `; the end of its debug output:\n${last}` : ''}`);
    }
    // The browser that follows is one of this session's.
    for (const name of ['DBUS_SESSION_BUS_ADDRESS', 'HOME', 'XDG_CONFIG_HOME', 'XDG_DATA_HOME', 'XDG_RUNTIME_DIR', 'GNOME_ACCESSIBILITY']) {
        process.env[name] = env[name];
    }
    return orca;
}

// What Orca says from a point on: mark() gives the point, said(mark) the
// utterances since (the key echo left out), waitQuiet() waits until it has
// said nothing for kQuiet ms; waitQuiet(timeout, mark), where it has said
// nothing since the mark, for kFirstWord ms.
export function listener(orca) {
    const said = (mark) => orca.lines().slice(mark).filter((l) => l.startsWith('SAY ')).map((l) => l.slice(4));
    return {
        mark: () => orca.lines().length,
        said,
        // The languages Orca asked speech-dispatcher for since `mark`, each once.
        languages: (mark) => [...new Set(orca.lines().slice(mark).filter((l) => l.startsWith('LANG ')).map((l) => l.slice(5)))],
        async waitQuiet(timeout = 20000, mark = null) {
            const started = Date.now();
            let count = orca.lines().length, since = Date.now();
            const quiet = () => (mark !== null && said(mark).length === 0 ? kFirstWord : kQuiet);
            while (Date.now() - since < quiet()) {
                if (Date.now() - started > timeout) throw new Error('Orca did not fall quiet');
                await sleep(100);
                const now = orca.lines().length;
                if (now !== count) {
                    count = now;
                    since = Date.now();
                }
            }
        },
    };
}

// A real key (xdotool's names: Tab, shift+Tab, Up, ctrl+k, Insert+a) through
// XTest, held down for as long as a person's finger holds it (xdotool's own
// press lets go at once). Orca 48 takes the release of an arrow that it
// passed to the page for the release of the last arrow it moved its own
// caret with, and says nothing of the focus the page moved with it, where
// that focus comes only after the release.
const kHeld = 0.1;  // s
export function press(orca, key) {
    execFileSync('xdotool', ['keydown', '--clearmodifiers', key, 'sleep', String(kHeld), 'keyup', key], { env: orca.env });
}
