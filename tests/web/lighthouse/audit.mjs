// Lighthouse, from its pinned install beside this file (npm ci here; the
// test command does it), run on a page in headless Chromium, for the audit
// test and the web benchmark.
import { execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const lighthouse = join(dirname(fileURLToPath(import.meta.url)), 'node_modules', 'lighthouse', 'cli', 'index.js');

// Lighthouse's report (its JSON) of the page with `settings` (--preset=desktop, say).
export function audit(url, settings) {
    if (!existsSync(lighthouse)) {
        throw new Error(`no Lighthouse at ${lighthouse}: scripts/test.sh installs it (npm ci in tests/web/lighthouse/)`);
    }
    const flags = ['--headless', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-quic'];
    // Chromium will not start as root with its sandbox; users are not root.
    if (process.getuid?.() === 0) flags.push('--no-sandbox');
    const args = [lighthouse, url, '--quiet', '--output=json', '--output-path=stdout', `--chrome-flags=${flags.join(' ')}`, ...settings];
    const env = { ...process.env, CHROME_PATH: process.env.CHROMIUM || '/usr/bin/chromium' };
    return new Promise((resolve, reject) => {
        const options = { env, maxBuffer: 64 * 1024 * 1024, timeout: 180000 };
        execFile(process.execPath, args, options, (error, stdout, stderr) => {
            if (error) reject(new Error(`Lighthouse failed (${error.message}): ${stderr.slice(-2000)}`));
            else resolve(JSON.parse(stdout));
        });
    });
}

