// The page's part: the canvas the viewer draws on, its name as argv[0], and
// what the page says when the viewer has ended.
var Module = {
    canvas: document.getElementById('canvas'),
    thisProgram: 'handview',
    onViewerEnd: function (status) {
        var canvas = document.getElementById('canvas');
        canvas.style.opacity = '0.4';
        document.getElementById('ended-text').textContent = 'handview has ended (status ' + status + ')';
        document.getElementById('ended').hidden = false;
    },
};
