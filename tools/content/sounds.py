"""Sound effects, synthesised with sox, and the music loops of music.py. -R makes sox's
noise and dither repeatable, so every build writes the same bytes."""
import subprocess

import music

RATE = "22050"
OUT = ["-r", RATE, "-b", "16", "-c", "1"]

# name -> list of sox effect chains; each chain makes one part, parts are joined in order.
EFFECTS = {
    "blup": [["synth", "0.09", "sine", "520-980", "fade", "q", "0.005", "0.09", "0.06", "vol", "0.35"]],
    "menus": [["synth", "0.16", "pinknoise", "band", "1800", "1200", "fade", "h", "0.04", "0.16", "0.1", "vol", "0.5"]],
    "delete": [["synth", "0.12", "triangle", "700-260", "fade", "q", "0.005", "0.12", "0.08", "vol", "0.3"]],
    "wrong": [["synth", "0.12", "square", "220", "fade", "q", "0.005", "0.12", "0.04", "vol", "0.12"],
              ["synth", "0.2", "square", "165", "fade", "q", "0.005", "0.2", "0.12", "vol", "0.12"]],
    "coins": [["synth", "0.07", "sine", "1568", "fade", "q", "0.002", "0.07", "0.04", "vol", "0.3"],
              ["synth", "0.22", "sine", "2093", "fade", "q", "0.002", "0.22", "0.2", "vol", "0.3"]],
    "start": [["synth", "0.09", "sine", "523", "fade", "q", "0.005", "0.09", "0.05", "vol", "0.3"],
              ["synth", "0.09", "sine", "659", "fade", "q", "0.005", "0.09", "0.05", "vol", "0.3"],
              ["synth", "0.2", "sine", "784", "fade", "q", "0.005", "0.2", "0.15", "vol", "0.3"]],
    "trill": [["synth", "0.05", "sine", f, "fade", "q", "0.003", "0.05", "0.02", "vol", "0.28"]
              for f in ["1047", "1319", "1047", "1319", "1047", "1568"]],
    "error": [["synth", "0.14", "sawtooth", "392", "lowpass", "1500", "fade", "q", "0.005", "0.14", "0.05", "vol", "0.18"],
              ["synth", "0.26", "sawtooth", "311", "lowpass", "1500", "fade", "q", "0.005", "0.26", "0.2", "vol", "0.18"]],
    "pixelate": [["synth", "0.035", "square", f, "vol", "0.08"] for f in ["880", "660", "990", "740", "1100"]],
    "startAim": [["synth", "0.3", "sine", "300-900", "tremolo", "18", "40", "fade", "q", "0.01", "0.3", "0.1", "vol", "0.25"]],
    "shot": [["synth", "0.18", "whitenoise", "lowpass", "2500", "fade", "p", "0", "0.18", "0.17", "vol", "0.45"]],
    "miss": [["synth", "0.35", "pinknoise", "band", "1400", "1000", "fade", "h", "0.1", "0.35", "0.2", "vol", "0.35"]],
    "finish": [["synth", "0.12", "sine", f, "sine", str(int(f) * 2), "fade", "q", "0.005", "0.12", "0.06", "vol", "0.22"]
               for f in ["523", "659", "784"]] +
              [["synth", "0.5", "sine", "1047", "sine", "1319", "fade", "q", "0.005", "0.5", "0.45", "vol", "0.22"]],
    "firework": [["synth", "0.5", "whitenoise", "lowpass", "3500", "tremolo", "35", "70", "fade", "p", "0", "0.5", "0.48", "vol", "0.35"]],
    "rain": [["synth", "2.0", "pinknoise", "highpass", "900", "lowpass", "5000", "fade", "h", "0.3", "2.0", "0.6", "vol", "0.25"]],
}

def run(cmd):
    done = subprocess.run(cmd, capture_output=True, text=True)
    if done.returncode != 0:
        raise RuntimeError("sox failed: %s\n%s" % (" ".join(cmd), done.stderr))


def build_effect(name, chains, out_dir, work_dir):
    parts = []
    for i, chain in enumerate(chains):
        part = work_dir / ("%s_%d.wav" % (name, i))
        run(["sox", "-R", "-D", "-n"] + OUT + [str(part)] + chain)
        parts.append(str(part))
    target = out_dir / (name + ".wav")
    run(["sox", "-R", "-D"] + parts + OUT + [str(target)])


def build_all(out_dir, work_dir):
    out_dir.mkdir(parents=True, exist_ok=True)
    work_dir.mkdir(parents=True, exist_ok=True)
    for name, chains in EFFECTS.items():
        build_effect(name, chains, out_dir, work_dir)
    music.build_music(out_dir)
