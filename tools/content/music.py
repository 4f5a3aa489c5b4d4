"""The two music loops, composed and synthesised sample by sample with the standard library
only; the noise comes from seeded random sources, so every build writes the same bytes.

Each track is one loop of whole bars: melody, pad chords, arpeggio, bass, soft kick and
hats, with a little reverb. Everything that rings past the last bar (note releases, the
reverb tail) is folded back onto the first bars, so the loop plays on without a seam."""
import array
import math
import random
import sys
import wave

RATE = 22050
TABLE_SIZE = 4096
TAIL_SECONDS = 3.0
TARGET_DBFS = -20.0
PEAK_LIMIT = 10 ** (-1.5 / 20)  # the loudest sample stays below -1.5 dBFS

NOTE_NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
CHORDS = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10)}


def midi(name):
    """'A4', 'Bb3', 'F#5' -> MIDI note number."""
    pitch, rest = NOTE_NAMES[name[0]], name[1:]
    while rest and rest[0] in "#b":
        pitch += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + pitch


def frequency(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def chord_notes(name):
    """'Bb', 'Am', 'C7' -> (root pitch class, intervals)."""
    root = name[0] + (name[1] if len(name) > 1 and name[1] in "#b" else "")
    return midi(root + "0") - 12, CHORDS[name[len(root):]]


def parse_melody(text, bars):
    """'A4 1, C5 .5, r 1 | ...' (bars of four beats) -> [(beat, beats, note or None)] from beat 0."""
    events, beat = [], 0.0
    measures = [m for m in text.split("|") if m.strip()]
    if len(measures) != bars:
        raise ValueError("melody has %d bars, the chords %d" % (len(measures), bars))
    for number, measure in enumerate(measures):
        for item in measure.split(","):
            name, beats = item.split()
            events.append((beat, float(beats), None if name == "r" else midi(name)))
            beat += float(beats)
        if beat != 4 * (number + 1):
            raise ValueError("melody bar %d does not fill four beats" % (number + 1))
    return events


def harmonic_table(amplitudes):
    """One period of a waveform made of the given harmonic amplitudes, peak 1."""
    table = [sum(a * math.sin(2 * math.pi * (h + 1) * i / TABLE_SIZE) for h, a in enumerate(amplitudes))
             for i in range(TABLE_SIZE)]
    peak = max(abs(v) for v in table)
    return [v / peak for v in table]


# Soft instruments: few harmonics, so nothing buzzes on a phone speaker.
TABLES = {
    "keys": harmonic_table([1.0, 0.35, 0.12, 0.05]),
    "pad": harmonic_table([1.0, 0.5, 0.3, 0.18, 0.1, 0.05]),
    "pluck": harmonic_table([1.0, 0.0, 0.2, 0.0, 0.08, 0.0, 0.03]),
    "bass": harmonic_table([1.0, 0.6, 0.3, 0.12]),
}


class Track:
    def __init__(self, bpm, bars):
        self.beat = RATE * 60.0 / bpm
        self.length = int(round(self.beat * 4 * bars))
        size = self.length + int(TAIL_SECONDS * RATE)
        self.dry = [0.0] * size
        self.wet = [0.0] * size  # sent through the reverb

    def at(self, beat):
        return int(round(beat * self.beat))

    def tone(self, table, start_beat, beats, note, amp, attack, decay, sustain, release,
             vibrato=0.0, send=0.3):
        """A note of `table` with an ADSR envelope; the release starts when the note ends."""
        table = TABLES[table]
        start = self.at(start_beat)
        held = max(1, self.at(start_beat + beats) - start)
        a, d, r = max(1, int(attack * RATE)), max(1, int(decay * RATE)), max(1, int(release * RATE))

        def level_at(i):
            if i < a:
                return i / a
            if i < a + d:
                return 1.0 - (1.0 - sustain) * (i - a) / d
            return sustain

        release_from = level_at(held)
        step = frequency(note) * TABLE_SIZE / RATE
        mask = TABLE_SIZE - 1
        dry, wet = self.dry, self.wet
        # Every note of a pitch starts in phase with one running oscillator, so a repeated note
        # adds to the release of the one before instead of cancelling it.
        phase = (start * step) % TABLE_SIZE
        vib_step = 2 * math.pi * 5.0 / RATE
        for i in range(held + r):
            level = level_at(i) if i < held else release_from * (1.0 - (i - held) / r)
            value = amp * level * table[int(phase) & mask]
            dry[start + i] += value
            wet[start + i] += value * send
            phase += step * (1.0 + vibrato * math.sin(vib_step * i)) if vibrato else step

    def kick(self, beat, amp):
        start, n = self.at(beat), int(0.28 * RATE)
        phase = 0.0
        for i in range(n):
            t = i / RATE
            phase += 2 * math.pi * (45.0 + 75.0 * math.exp(-t * 30.0)) / RATE
            self.dry[start + i] += amp * math.exp(-t * 14.0) * math.sin(phase) * min(1.0, i / 40.0)

    def noise(self, beat, amp, seconds, rng, tone=0.0, send=0.15):
        """A filtered noise burst: hats (high-passed) and a soft shaker."""
        start, n = self.at(beat), int(seconds * RATE)
        previous, low = 0.0, 0.0
        for i in range(n):
            white = rng.uniform(-1.0, 1.0)
            high = white - previous  # first difference: a gentle high-pass
            previous = white
            low += 0.5 * (high - low)  # and a gentle low-pass, so the hat is airy, not hissing
            value = amp * math.exp(-i / (seconds * RATE / 5.0)) * (low * (1.0 - tone) + white * tone)
            self.dry[start + i] += value
            self.wet[start + i] += value * send

    def reverb(self, mix):
        """A small room (four damped combs, two all-passes) on the send bus, added to the mix."""
        combs = [(557, 0.80), (593, 0.79), (641, 0.78), (677, 0.77)]
        out = [0.0] * len(self.wet)
        for delay, feedback in combs:
            line, index, store = [0.0] * delay, 0, 0.0
            for i, x in enumerate(self.wet):
                y = line[index]
                store = y * 0.6 + store * 0.4
                line[index] = x + store * feedback
                index = index + 1 if index + 1 < delay else 0
                out[i] += y
        for delay in (223, 173):
            line, index = [0.0] * delay, 0
            for i, x in enumerate(out):
                buffered = line[index]
                line[index] = x + buffered * 0.5
                out[i] = buffered - x * 0.5
                index = index + 1 if index + 1 < delay else 0
        for i, y in enumerate(out):
            self.dry[i] += mix * y

    def loop_samples(self):
        """The mix folded onto one loop, scaled to the target loudness, as 16-bit samples."""
        loop = self.dry[:self.length]
        for i, value in enumerate(self.dry[self.length:]):
            loop[i % self.length] += value
        rms = math.sqrt(math.fsum(v * v for v in loop) / len(loop))
        gain = 10 ** (TARGET_DBFS / 20) / rms
        peak = max(abs(v) for v in loop) * gain
        if peak > PEAK_LIMIT:
            raise ValueError("music peaks at %.1f dBFS at %.1f dBFS RMS; lower its loud parts"
                             % (20 * math.log10(peak), TARGET_DBFS))
        samples = array.array("h", (int(round(v * gain * 32767)) for v in loop))
        if sys.byteorder == "big":
            samples.byteswap()  # WAV data is little-endian
        return samples


def play_chords(track, chords, pad_amp, arp, arp_amp, bass, bass_amp):
    """Pads, arpeggio and bass for one chord a bar."""
    for bar, name in enumerate(chords):
        root, intervals = chord_notes(name)
        beat = bar * 4
        # Pad: the chord in close position from the F below middle C upwards, held over the bar.
        pad = sorted(53 + (root + i - 53) % 12 for i in intervals)
        for note in pad:
            track.tone("pad", beat, 4, note, pad_amp, 0.35, 0.6, 0.75, 0.7, vibrato=0.002, send=0.5)
        ladder = [48 + (root - 48) % 12 + i for i in intervals[:3]]  # the arpeggio climbs the triad
        ladder += [n + 12 for n in ladder] + [ladder[0] + 24]
        for step, (offset, index) in enumerate(arp):
            track.tone("pluck", beat + offset, 0.4, ladder[index], arp_amp * (1.0 if step % 2 == 0 else 0.8),
                       0.004, 0.35, 0.0, 0.15, send=0.45)
        for offset, beats, degree in bass:
            note = 36 + (root - 36) % 12 + degree
            track.tone("bass", beat + offset, beats, note, bass_amp, 0.015, 0.3, 0.85, 0.12, send=0.05)


def play_melody(track, text, bars, amp):
    events = parse_melody(text, bars)
    for beat, beats, note in events:
        if note is not None:
            track.tone("keys", beat, beats * 0.92, note, amp, 0.015, 0.4, 0.7, 0.45, vibrato=0.003, send=0.5)


def play_drums(track, bars, kicks, hats, shakers, seed, kick_amp, hat_amp):
    rng = random.Random(seed)
    for bar in range(bars):
        for beat in kicks:
            track.kick(bar * 4 + beat, kick_amp)
        for beat in hats:
            accent = 1.0 if beat % 1 == 0.5 else 0.5  # off-beats lead, sixteenths only ghost
            track.noise(bar * 4 + beat, hat_amp * accent * rng.uniform(0.85, 1.0), 0.05, rng)
        for beat in shakers:
            track.noise(bar * 4 + beat, hat_amp * 0.7, 0.09, rng, tone=0.3, send=0.3)


# The menu: calm, 90 beats a minute in F major, 24 bars (64 s): a theme, a contrasting
# middle and the theme again, whose last bar (C7) leads back to its first (F).
MENU_CHORDS = ("F Am Bb C F Am Bb C "
               "Dm Bb F C Dm Bb Gm C "
               "F Am Bb C Dm Bb C C7").split()
MENU_MELODY = """
A4 1, C5 1, F5 1.5, E5 .5 | E5 2, C5 1, A4 1 | D5 1, C5 .5, Bb4 .5, D5 2 | C5 2, Bb4 1, G4 1 |
A4 1, C5 1, F5 1.5, G5 .5 | A5 2, G5 1, E5 1 | F5 1, D5 1, Bb4 1, D5 1 | C5 1.5, D5 .5, E5 2 |
F5 1.5, E5 .5, D5 1, A4 1 | Bb4 1, D5 1, F5 2 | E5 1, F5 .5, E5 .5, C5 2 | D5 1, C5 1, G4 2 |
F5 1.5, E5 .5, D5 1, F5 1 | A5 1.5, G5 .5, F5 1, D5 1 | Bb4 1, D5 1, G5 1, F5 1 | E5 3, r 1 |
A4 1, C5 1, F5 1.5, E5 .5 | E5 2, C5 1, A4 1 | D5 1, F5 1, A5 1.5, G5 .5 | G5 2, E5 1, C5 1 |
F5 1, E5 .5, D5 .5, A4 2 | Bb4 1, D5 1, F5 1, D5 1 | E5 1.5, D5 .5, C5 1, Bb4 1 | C5 2, Bb4 1, A4 .5, G4 .5
"""

# Play: lighter, 108 beats a minute in C major, 32 bars (71 s); the melody leaves room
# between its phrases so it stays behind the puzzle.
PLAY_CHORDS = ("C G Am F C G Am F "
               "F G Em Am F G C C "
               "C G Am F C G Am F "
               "Am F C G Am F G G").split()
PLAY_MELODY = """
E5 .5, G5 .5, A5 1, G5 1, E5 1 | D5 1.5, B4 .5, D5 2 | C5 .5, E5 .5, A5 1, G5 1, E5 1 | F5 1.5, E5 .5, C5 2 |
E5 .5, G5 .5, A5 1, G5 1, C6 1 | B5 1.5, A5 .5, G5 2 | A5 1, G5 .5, E5 .5, C5 1, E5 1 | D5 3, r 1 |
r 1, A4 .5, C5 .5, F5 1, E5 1 | D5 1, B4 1, G4 2 | r 1, G4 .5, B4 .5, E5 1, D5 1 | C5 1, A4 1, E5 2 |
r 1, A4 .5, C5 .5, F5 1, A5 1 | G5 1.5, F5 .5, D5 2 | E5 1, G5 1, E5 1, C5 1 | C5 3, r 1 |
E5 .5, G5 .5, A5 1, G5 1, E5 1 | D5 1.5, B4 .5, D5 2 | C5 .5, E5 .5, A5 1, G5 1, E5 1 | F5 1.5, E5 .5, C5 2 |
E5 .5, G5 .5, A5 1, G5 1, C6 1 | D6 1.5, B5 .5, G5 2 | A5 1, C6 1, B5 .5, A5 .5, G5 1 | A5 2, G5 1, F5 1 |
E5 2, C5 1, E5 1 | F5 2, A5 1, F5 1 | G5 2, E5 1, C5 1 | D5 3, r 1 |
E5 1, A5 1, G5 1, E5 1 | F5 1, A5 1, C6 1, A5 1 | G5 2, F5 1, D5 1 | B4 1.5, C5 .5, D5 1.5, F5 .5
"""


def menu_track():
    track = Track(90, len(MENU_CHORDS))
    play_chords(track, MENU_CHORDS, 0.05,
                arp=[(0, 0), (1, 1), (2, 2), (3, 3)], arp_amp=0.07,
                bass=[(0, 2, 0), (2, 1, 7), (3, 1, 12)], bass_amp=0.16)
    play_melody(track, MENU_MELODY, len(MENU_CHORDS), 0.2)
    play_drums(track, len(MENU_CHORDS), kicks=[0, 2], hats=[0.5, 1.5, 2.5, 3.5], shakers=[1, 3],
               seed=9001, kick_amp=0.22, hat_amp=0.05)
    track.reverb(0.35)
    return track


def play_track():
    track = Track(108, len(PLAY_CHORDS))
    play_chords(track, PLAY_CHORDS, 0.05,
                arp=[(0, 0), (0.5, 2), (1, 3), (1.5, 4), (2, 5), (2.5, 4), (3, 3), (3.5, 2)], arp_amp=0.06,
                bass=[(0, 0.75, 0), (1, 0.5, 0), (1.5, 0.75, 7), (2.5, 0.5, 12), (3, 1, 7)], bass_amp=0.15)
    play_melody(track, PLAY_MELODY, len(PLAY_CHORDS), 0.16)
    play_drums(track, len(PLAY_CHORDS), kicks=[0, 2, 2.5], hats=[0.5, 1.5, 2.5, 3.5, 0.25, 1.25, 2.25, 3.25],
               shakers=[1, 3], seed=4242, kick_amp=0.18, hat_amp=0.045)
    track.reverb(0.3)
    return track


TRACKS = {"music_menu": menu_track, "music_play": play_track}


def write_wav(path, samples):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(samples.tobytes())


def build_music(out_dir):
    for name, make in TRACKS.items():
        write_wav(out_dir / (name + ".wav"), make().loop_samples())


if __name__ == "__main__":
    from pathlib import Path
    build_music(Path(sys.argv[1] if len(sys.argv) > 1 else "."))
