// What the page says in German, written by hand: the same cases as en.mjs,
// in the same order (en.mjs says how they are read).
import { cube } from '../solids.mjs';

export default {
    views: [
        [[7.5, 0, 0], 'Die Hand von vorn gesehen, aufrecht, 7,5 Einheiten entfernt, wie zu Beginn; weder gedreht noch gekippt.'],
        [[7.5, 20, 36], 'Die Hand von vorn und von unten gesehen, leicht von der Seite des äußeren Fingers, aufrecht, nach rechts geneigt, 7,5 Einheiten entfernt, wie zu Beginn; um 20° im Uhrzeigersinn gedreht und um 36° nach hinten gekippt.'],
        [[7.5, 45, 60], 'Die Hand von unten, von der Seite des äußeren Fingers und von vorn gesehen, auf der Seite liegend, die Finger nach rechts, 7,5 Einheiten entfernt, wie zu Beginn; um 45° im Uhrzeigersinn gedreht und um 60° nach hinten gekippt.'],
        [[7.5, -90, -90], 'Die Hand von der Seite des äußeren Fingers gesehen, auf der Seite liegend, die Finger nach links, 7,5 Einheiten entfernt, wie zu Beginn; um 90° gegen den Uhrzeigersinn gedreht und um 90° nach vorn gekippt.'],
        [[7.5, 0, -180], 'Die Hand von hinten gesehen, auf dem Kopf stehend, 7,5 Einheiten entfernt, wie zu Beginn; nicht gedreht und auf den Kopf gekippt.'],
        [[7.5, 0, -90], 'Die Hand von oben gesehen, die Finger auf Sie gerichtet, 7,5 Einheiten entfernt, wie zu Beginn; nicht gedreht und um 90° nach vorn gekippt.'],
        [[5.5, 180, 0], 'Die Hand von vorn gesehen, auf dem Kopf stehend, 5,5 Einheiten entfernt, näher als zu Beginn (7,5); halb herumgedreht und nicht gekippt.'],
        [[1, 0, 15], 'Die Hand von vorn gesehen, leicht von unten, aufrecht, 1 Einheit entfernt, näher als zu Beginn (7,5); nicht gedreht und um 15° nach hinten gekippt.'],
        [[9.25, 0, 0], 'Die Hand von vorn gesehen, aufrecht, 9,25 Einheiten entfernt, weiter als zu Beginn (7,5); weder gedreht noch gekippt.'],
        [[-2.5, 30, 0], 'Das Auge ist im Mittelpunkt der Hand oder schon jenseits davon (2,5 Einheiten dahinter) und blickt von ihr weg.'],
    ],
    pictures: [
        [[cube('palm', [0, 0, -7.5]), cube('wrist', [0, -1, -7.5])], 'Die ganze Hand ist im Bild.'],
        [[cube('palm', [0, 0, -13])], 'Von der Hand ist nichts im Bild.'],
        [[cube('palm', [0, 0, -3.2])], 'Die Hand ist nur zum Teil im Bild: das Bild schneidet durch die Handfläche.'],
        [[cube('pedestal', [0, 0, -3.2]), cube('thumb', [-0.5, 0, -3.2])], 'Die Hand ist nur zum Teil im Bild: das Bild schneidet durch den Sockel und den Daumen.'],
        [[cube('wrist', [0, 0, -11.8]), cube('finger1', [0, 1, -11.8]), cube('finger3', [1, 1, -11.8])],
            'Die Hand ist nur zum Teil im Bild: die hintere Grenze des Bildes schneidet das Handgelenk, den Finger neben dem Daumen und den äußeren Finger hinten ab.'],
        [[cube('palm', [7.5, 0, -7.5])], 'Die Hand ist nur zum Teil im Bild: die Handfläche ragt über den Bildrand hinaus.'],
        [[cube('palm', [7.5, 0, -7.5]), cube('finger2', [-7.5, 0, -7.5])], 'Die Hand ist nur zum Teil im Bild: die Handfläche und der Mittelfinger ragen über den Bildrand hinaus.'],
        [[cube('palm', [0, 0, -7.5]), cube('thumb', [0, 0, -7.5]), cube('thumb', [-30, 0, -7.5], 1, true)], 'Die Hand ist nur zum Teil im Bild: die Spitze des Daumens liegt außerhalb des Bildes.'],
        [[cube('palm', [0, 0, -7.5]), cube('pedestal', [0, -40, -7.5]),
            ...['finger1', 'finger2', 'finger3'].flatMap((f, i) => [cube(f, [i - 1, 2, -7.5]), cube(f, [i - 1, 40, -7.5], 1, true)])],
        'Die Hand ist nur zum Teil im Bild: der Sockel und die Fingerspitzen liegen außerhalb des Bildes.'],
        [[cube('palm', [0, 0, -3.2]), cube('wrist', [7.5, 0, -7.5]), cube('pedestal', [0, -40, -7.5]), cube('thumb', [40, 0, -7.5]), cube('finger1', [0, 0, -7.5])],
            'Die Hand ist nur zum Teil im Bild: das Bild schneidet durch die Handfläche; das Handgelenk ragt über den Bildrand hinaus; der Sockel und der Daumen liegen außerhalb des Bildes.'],
    ],
    joints: [
        ['thumbBase', 5, 'Das Grundgelenk des Daumens: 5°, zur Handfläche gebeugt.'],
        ['finger1Tip', -5, 'Das Mittelgelenk des Fingers neben dem Daumen: -5°, nach hinten gebeugt.'],
        ['finger2Tip', 180, 'Das Mittelgelenk des Mittelfingers: 180°, halb herumgedreht.'],
        ['finger3Base', 0, 'Das Grundgelenk des äußeren Fingers: 0°, gestreckt.'],
        ['thumbTip', 270, 'Das Mittelgelenk des Daumens: 270°, um 90° nach hinten gebeugt.'],
        ['finger2Base', -355, 'Das Grundgelenk des Mittelfingers: -355°, um 5° zur Handfläche gebeugt.'],
    ],
    poses: [
        [[0, 0, 0, 0, 0, 0, 0, 0], 'Alle Gelenke sind gestreckt: Daumen und Finger stehen gerade von der Handfläche ab.'],
        [[10, 0, 0, 0, 0, 0, 0, 0], 'Gebeugt: das Grundgelenk des Daumens (10°, zur Handfläche gebeugt); alle anderen Gelenke gestreckt.'],
        [[0, 0, 5, -5, 0, 0, 0, 0], 'Gebeugt: das Grundgelenk des Fingers neben dem Daumen (5°, zur Handfläche gebeugt) und das Mittelgelenk des Fingers neben dem Daumen (-5°, nach hinten gebeugt); alle anderen Gelenke gestreckt.'],
    ],
    controls: [
        ['joint.raise', { joint: ['joints', 'finger1Tip'] }, 'das Mittelgelenk des Fingers neben dem Daumen heben'],
        ['joint.lower', { joint: ['joints', 'thumbBase'] }, 'das Grundgelenk des Daumens senken'],
        ['drawn.leave', { frame: ['frames', 'palmFrame'] }, 'Ohne Push und Pop des Koordinatensystems der Handfläche'],
        ['drawn.matrixTitle', { frame: ['frames', 'thumbFirst'] }, 'Die Modelview-Matrix des ersten Glieds des Daumens, in der es zeichnet'],
        ['keys.while', {}, 'Solange das Bild den Fokus hat (klicken oder tippen Sie darauf, oder gehen Sie mit der Tab-Taste dorthin; ein blauer Rahmen zeigt den Fokus an):'],
    ],
};
