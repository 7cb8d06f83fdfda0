// What a test sees of a page in a browser whose driver gives no console
// (WebKitGTK's, classic WebDriver): served by that driver's route on the
// page's server alone, as a file of the page's origin loaded before the
// page's own scripts (the page ships no such hook). It keeps, in the tab's session storage, which
// outlives a reload, every console line, error, unhandled rejection and
// policy violation, for the driver to read and clear.
(function () {
    'use strict';
    const kKey = '__observed';
    function keep(type, text) {
        try {
            const kept = JSON.parse(sessionStorage.getItem(kKey) || '[]');
            kept.push({ type, text });
            sessionStorage.setItem(kKey, JSON.stringify(kept));
        } catch {
            // Storage refused (full or switched off): the line is lost, and the test sees less.
        }
    }
    ['log', 'info', 'warn', 'error', 'debug'].forEach((type) => {
        const original = console[type];
        console[type] = function () {
            keep(type === 'warn' ? 'warning' : type, Array.prototype.map.call(arguments, String).join(' '));
            return original.apply(console, arguments);
        };
    });
    window.addEventListener('error', (e) => {
        keep('exception', e.error && e.error.stack ? String(e.error) : String(e.message));
    });
    window.addEventListener('unhandledrejection', (e) => {
        keep('exception', 'unhandled rejection: ' + String(e.reason));
    });
    document.addEventListener('securitypolicyviolation', (e) => {
        keep('violation', e.violatedDirective + ' ' + e.blockedURI);
    });
    // Scripts the test gives for every page before the page's own (a driver
    // that can run none there): the driver's route appends them below this one.
}());
