// The page's words in English. catalogue.js says how a message is written:
// {name} a placeholder, {name.form} a word in one of its forms, and forms
// chosen `by` a placeholder's number, list or gender. A translation keeps
// every message and word with the same placeholders, and gives its words
// whatever forms its own messages ask for. The comments say what the
// messages are for, once, here.
export default {
    code: 'en',
    name: 'English',  // the language's own name, in the choice of language
    locale: 'en-GB',  // for its numbers, lists and plurals
    messages: {
        // The page's head and the manifest.
        'page.description': 'An interactive viewer of a jointed mechanical hand: pose its eight joints with the keys or the buttons, turn and zoom the camera with the mouse, your fingers, the keys or the buttons.',
        'page.heading': 'handview: a jointed mechanical hand to pose and turn',
        'language.label': 'Language',

        // The picture: its name, and what it shows, said when it gets the focus.
        'canvas.name': 'a jointed mechanical hand',
        'canvas.described': '{name}: {view} {picture} {pose}',
        'canvas.keys': 'Its keys (in a screen reader\'s focus mode): a joint\'s letter, the arrows, Page Up and Down, Home and Escape, listed by the Keys button; the controls after it do all they do.',
        'canvas.touch': 'Drag it to turn the hand, two fingers to come nearer; the buttons around it do all it does.',

        // The status line, and the page's end.
        'status.starting': 'handview is starting…',
        'status.hint': 'The hand\'s keys work once the picture has the focus: click or tap it, or Tab to it.',
        'status.lost': 'The picture is lost for a moment (the browser took the graphics away); it comes back by itself.',
        'status.noWebgl': 'This browser cannot draw the hand: WebGL is switched off or missing here. Switch on WebGL (or hardware acceleration) in the browser\'s settings, or open this page in another browser.',
        'status.noBuild': 'This browser cannot draw the hand: its WebGL could not build what the page draws with. Open this page in another browser.',
        'status.address': 'This page\'s address could not be read: the hand is at rest.',
        'status.linkCopied': 'Link copied',
        'ended.done': 'handview has ended.',
        'ended.fault': 'handview stopped on a fault (status {status}).',
        'ended.again': 'Start again',

        // The controls. A button's accessible name begins with what it shows.
        'help.desktop': 'Drag, or the arrow buttons, to turn; two fingers, the right button or the zoom buttons to come nearer; Escape to end.',
        'help.touch': 'Drag, or the arrow buttons, to turn; two fingers or the zoom buttons to come nearer.',
        'button.named': '{shown}: {does}',
        'joint.raise': 'raise {joint}',
        'joint.lower': 'lower {joint}',
        'camera.group': 'the camera',
        'link.shown': 'Link',
        'link.does': 'share or copy the address of this pose',
        'link.field': 'the address of this pose, to copy',
        'keys.shown': 'Keys',
        'keys.does': 'the list of every key',
        'drawn.shown': 'GL',
        'drawn.does': 'how it is drawn, the calls and their tree',

        // A key as the key help and the buttons name it.
        'key.ctrl': 'Ctrl+{key}',
        'key.either': '{first} or {second}',

        // The key help.
        'keys.title': 'Keys',
        'keys.while': 'While the picture has the focus (click it, tap it or Tab to it; a blue frame shows it):',
        'keys.key': 'Key',
        'keys.doesColumn': 'Does',
        'keys.end': 'end the viewer',
        'keys.tab': 'Tab and Shift+Tab move between the picture and the buttons, as on any page; Return or Space presses the focused button. On a desktop the Tab key lowers the middle finger\'s middle joint, as Ctrl+I does; here Ctrl+I does it.',
        'keys.touchShown': 'Help',
        'keys.touchDoes': 'what a finger does here',
        'keys.touchTitle': 'Help',
        'keys.touchOnly': 'With a finger: drag the picture to turn the hand, and spread or pinch two fingers on it to come nearer or go farther. Each button around it does one step; hold a joint\'s button and it goes on.',
        'close': 'Close',

        // A joint's angle in words, and the pose.
        'degrees': '{n}°',
        'bend.straight': 'straight',
        'bend.half': 'turned half round',
        'bend.toward': 'bent toward the palm',
        'bend.back': 'bent back',
        'bend.towardBy': 'bent toward the palm by {angle}',
        'bend.backBy': 'bent back by {angle}',
        'joint.value': '{angle}, {bend}',
        'joint.said': '{joint}: {value}.',
        'pose.straight': 'Every joint is straight: each digit stretched out from the palm.',
        'pose.item': '{joint} {value}',
        'pose.some': 'Bent: {joints}; every other joint straight.',
        'pose.all': 'Bent: {joints}.',

        // The camera in words: the sides the eye sees, how the picture is
        // turned, how far it is, and the turn and tip from the start.
        'view.said': 'The hand seen from {sides}, {turn}, {distance}; {turned}.',
        'view.leaning': 'The hand seen from {sides}, a little from {leaned}, {turn}, {distance}; {turned}.',
        'view.past': 'The eye is at or past the hand\'s centre ({past} past it), looking away from it.',
        'turn.toward': 'the fingers pointing toward you',
        'turn.away': 'the fingers pointing away from you',
        'turn.upright': 'upright',
        'turn.uprightRight': 'upright, leaning to the right',
        'turn.uprightLeft': 'upright, leaning to the left',
        'turn.upsideDown': 'upside down',
        'turn.upsideDownRight': 'upside down, leaning to the right',
        'turn.upsideDownLeft': 'upside down, leaning to the left',
        'turn.sideRight': 'on its side, the fingers to the right',
        'turn.sideLeft': 'on its side, the fingers to the left',
        'units': { by: 'n', one: '{n} unit', other: '{n} units' },
        'distance.start': '{units} away, as at the start',
        'distance.nearer': '{units} away, nearer than at the start ({home})',
        'distance.farther': '{units} away, farther than at the start ({home})',
        'camera.still': 'neither turned nor tipped',
        'camera.both': '{turn} and {tip}',
        'turned.not': 'not turned',
        'turned.half': 'turned half round',
        'turned.clockwise': 'turned {angle} clockwise',
        'turned.anticlockwise': 'turned {angle} anticlockwise',
        'tipped.not': 'not tipped',
        'tipped.half': 'tipped half over',
        'tipped.away': 'tipped {angle} away from you',
        'tipped.toward': 'tipped {angle} toward you',

        // What of the hand the picture holds; {parts} is a list of parts.
        'picture.all': 'All of the hand is in the picture.',
        'picture.none': 'None of the hand is in the picture.',
        'picture.some': 'Part of the hand is in the picture: {clauses}.',
        'clauses.between': '; ',  // between two clauses of a sentence: the picture's below, a line of the view's calls
        'picture.near': 'the picture cuts through {parts}',
        'picture.far': 'its far limit cuts off the back of {parts}',
        'picture.edge': { by: 'parts', one: '{parts} reaches past its edge', other: '{parts} reach past its edge' },
        'picture.out': { by: 'parts', one: '{parts} is out of the picture', other: '{parts} are out of the picture' },

        // The view of how it is drawn.
        'drawn.title': 'How it is drawn',
        'drawn.intro': 'Each line of the tree is a frame the viewer pushes ({push}), with the calls that move it and the solids it draws; the line chosen is tinted in the picture.',
        'drawn.tree': 'the frames of one frame\'s drawing',
        'drawn.leave': 'Without the push and pop of {frame}',
        'drawn.leaving': 'An experiment: the frame is drawn as if this frame\'s push and pop were left out, so what it does leaks into every part drawn after it. Press again to put them back.',
        'drawn.matrixTitle': 'The model-view matrix of {frame}, where it draws',
        'drawn.matrixIntro': 'As GL holds it, 16 numbers in columns (column-major), shown in rows, rounded to four decimals.',
        'drawn.parentTitle': 'Its parent\'s, as it pushed it (its own calls above are what lies between)',
        'drawn.calls': 'One frame\'s calls, in order',
        'drawn.reshape': 'The reshape\'s calls',
        'drawn.node': '{frame}: {calls}',
        'drawn.nothing': '{frame}: nothing of its own',
        'drawn.from': '{call} from {frame}',
        'drawn.draws': 'draws {solid}',
        'drawn.unnamed': 'frame {n}',
        'vector': '({x}, {y}, {z})',
        'call.moved': 'moved {n} along {axis}',
        'call.movedBy': 'moved by {vector}',
        'call.turned': 'turned {angle} about {vector}',
        'call.jointTurned': '{joint} turned {angle} about {vector}',
        'call.scaled': 'scaled by {vector}',
        'call.cube': 'a cube of side {size}',
        'call.sphere': 'a sphere of radius {radius} ({slices} slices, {stacks} stacks)',
    },

    // The joints, by the viewer's ids: `name` shown and said, its digit
    // always named; `short` for small controls.
    joints: {
        thumbBase: { name: 'the thumb\'s base joint', short: 'thumb base' },
        thumbTip: { name: 'the thumb\'s middle joint', short: 'thumb middle' },
        finger1Base: { name: 'the base joint of the finger next to the thumb', short: 'finger 1 base' },
        finger1Tip: { name: 'the middle joint of the finger next to the thumb', short: 'finger 1 middle' },
        finger2Base: { name: 'the middle finger\'s base joint', short: 'finger 2 base' },
        finger2Tip: { name: 'the middle finger\'s middle joint', short: 'finger 2 middle' },
        finger3Base: { name: 'the outer finger\'s base joint', short: 'finger 3 base' },
        finger3Tip: { name: 'the outer finger\'s middle joint', short: 'finger 3 middle' },
    },
    // The parts of the hand, by the viewer's ids, and the tip of each digit.
    parts: {
        pedestal: { name: 'the pedestal' },
        wrist: { name: 'the wrist' },
        palm: { name: 'the palm' },
        thumb: { name: 'the thumb' },
        finger1: { name: 'the finger next to the thumb' },
        finger2: { name: 'the middle finger' },
        finger3: { name: 'the outer finger' },
    },
    tips: {
        thumb: { name: 'the tip of the thumb' },
        finger1: { name: 'the tip of the finger next to the thumb' },
        finger2: { name: 'the tip of the middle finger' },
        finger3: { name: 'the tip of the outer finger' },
        fingers: { name: 'the fingertips', plural: true },  // all three fingers' tips
    },
    // The sides of the hand the eye sees ("seen from ...").
    sides: {
        outer: { name: 'the outer finger\'s side' },
        thumb: { name: 'the thumb\'s side' },
        above: { name: 'above' },
        below: { name: 'below' },
        front: { name: 'the front' },
        back: { name: 'the back' },
    },
    // The frames the viewer pushes, by its ids.
    frames: {
        camera: { name: 'the camera' },
        pedestal: { name: 'the pedestal' },
        wrist: { name: 'the wrist' },
        palm: { name: 'the palm' },
        palmFrame: { name: 'the palm\'s frame' },
        thumb: { name: 'the thumb' },
        thumbFirst: { name: 'the thumb\'s first segment' },
        thumbMiddle: { name: 'the thumb\'s middle joint' },
        thumbLast: { name: 'the thumb\'s last segment' },
        finger1: { name: 'the finger next to the thumb' },
        finger1First: { name: 'the first segment of the finger next to the thumb' },
        finger1Middle: { name: 'the middle joint of the finger next to the thumb' },
        finger1Last: { name: 'the last segment of the finger next to the thumb' },
        finger2: { name: 'the middle finger' },
        finger2First: { name: 'the middle finger\'s first segment' },
        finger2Middle: { name: 'the middle finger\'s middle joint' },
        finger2Last: { name: 'the middle finger\'s last segment' },
        finger3: { name: 'the outer finger' },
        finger3First: { name: 'the outer finger\'s first segment' },
        finger3Middle: { name: 'the outer finger\'s middle joint' },
        finger3Last: { name: 'the outer finger\'s last segment' },
    },
    // The camera's steps, by the viewer's ids: what the button shows, and
    // what it does, matching a drag that way.
    steps: {
        left: { shown: '\u2190', does: 'turn the hand anticlockwise, as a drag left' },
        right: { shown: '\u2192', does: 'turn the hand clockwise, as a drag right' },
        up: { shown: '\u2191', does: 'tip its top away from you, as a drag up' },
        down: { shown: '\u2193', does: 'tip its top toward you, as a drag down' },
        nearer: { shown: 'PgUp', does: 'bring it nearer, as a right drag down' },
        farther: { shown: 'PgDn', does: 'take it farther, as a right drag up' },
        home: { shown: 'Home', does: 'the view it starts with' },
    },
    // Keys by the browser's names (KeyboardEvent.key), as the key help lists them.
    keys: {
        ArrowLeft: 'Left arrow',
        ArrowRight: 'Right arrow',
        ArrowUp: 'Up arrow',
        ArrowDown: 'Down arrow',
        PageUp: 'Page Up',
        PageDown: 'Page Down',
        Home: 'Home',
        Escape: 'Escape',
    },
};
