"""Background tune and the pick-up cue, synthesised with numpy.

The tune is built to loop: every note, echo and reverb tail that runs past the
end of the loop is wrapped around onto its start, and the filters and echoes
are applied as circular (FFT) operations, so the signal is exactly periodic
over LOOP_SAMPLES and the last sample flows into the first.
"""

import os
import subprocess
import tempfile
import wave

import numpy as np

SR = 44100
BPM = 100
BEAT = SR * 60 // BPM  # 26460 samples, exact
BARS = 16
LOOP_SAMPLES = BARS * 4 * BEAT  # 38.4 s
PEAK_DBFS = -1.0  # peak of the DECODED Vorbis stream (the encoder gain is calibrated to it)
OGG_SERIAL = 7311
OGG_QUALITY = "4"

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6,
        "G": 7, "G#": 8, "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def freq(name):
    """'A4' -> 440.0, 'Bb3' -> 233.08..."""
    pitch, octave = name[:-1], int(name[-1])
    midi = 12 * (octave + 1) + NOTE[pitch]
    return 440.0 * 2 ** ((midi - 69) / 12.0)


# two bars per chord; D minor, ending on A so the loop falls back onto Dm
CHORDS = [
    ("D3", ["D4", "F4", "A4", "D5"]),
    ("Bb2", ["D4", "F4", "Bb4", "D5"]),
    ("F2", ["C4", "F4", "A4", "C5"]),
    ("C3", ["C4", "E4", "G4", "C5"]),
    ("D3", ["D4", "F4", "A4", "D5"]),
    ("Bb2", ["D4", "F4", "Bb4", "F5"]),
    ("G2", ["D4", "G4", "Bb4", "D5"]),
    ("A2", ["C#4", "E4", "A4", "C#5"]),
]

# (start beat, length in beats, note)
MELODY = [
    (0, 2, "A4"), (2, 1, "F4"), (3, 1, "G4"), (4, 3, "A4"), (7, 1, "C5"),
    (8, 2, "D5"), (10, 1, "C5"), (11, 1, "Bb4"), (12, 2, "A4"), (14, 2, "F4"),
    (16, 2, "C5"), (18, 1, "A4"), (19, 1, "C5"), (20, 3, "F5"), (23, 1, "E5"),
    (24, 1.5, "D5"), (25.5, 0.5, "C5"), (26, 2, "E5"), (28, 4, "G4"),
    (32, 1, "A4"), (33, 1, "D5"), (34, 2, "F5"), (36, 1, "E5"), (37, 1, "D5"), (38, 2, "A4"),
    (40, 2, "Bb4"), (42, 1, "D5"), (43, 1, "F5"), (44, 2, "F5"), (46, 1, "E5"), (47, 1, "D5"),
    (48, 2, "D5"), (50, 2, "Bb4"), (52, 2, "G4"), (54, 1, "Bb4"), (55, 1, "D5"),
    (56, 3, "C#5"), (59, 1, "E5"), (60, 4, "A4"),
]


# ---------------------------------------------------------------- oscillators

def _polyblep(t, dt):
    out = np.zeros_like(t)
    m = t < dt
    x = t[m] / dt
    out[m] = x + x - x * x - 1.0
    m = t > 1.0 - dt
    x = (t[m] - 1.0) / dt
    out[m] = x * x + x + x + 1.0
    return out


def _phase(f, n, vibrato=0.0, vib_rate=5.0, phase0=0.0):
    t = np.arange(n) / SR
    inst = f * (1.0 + vibrato * np.sin(2 * np.pi * vib_rate * t))
    ph = phase0 + np.cumsum(inst) / SR
    return ph % 1.0, f / SR


def saw(f, n, **kw):
    t, dt = _phase(f, n, **kw)
    return 2.0 * t - 1.0 - _polyblep(t, dt)


def pulse(f, n, duty=0.5, **kw):
    t, dt = _phase(f, n, **kw)
    y = np.where(t < duty, 1.0, -1.0)
    y += _polyblep(t, dt)
    y -= _polyblep((t + 1.0 - duty) % 1.0, dt)
    return y


def triangle(f, n, **kw):
    t, _ = _phase(f, n, **kw)
    return 1.0 - 4.0 * np.abs(t - 0.5)


def env(n, attack, decay, sustain, release, hold):
    """ADSR envelope: hold = samples before release starts; total length n."""
    e = np.full(n, sustain, dtype=np.float64)
    a = max(1, int(attack * SR))
    dcy = max(1, int(decay * SR))
    r = max(1, int(release * SR))
    idx = np.arange(n)
    e[idx < a] = idx[idx < a] / a
    m = (idx >= a) & (idx < a + dcy)
    e[m] = 1.0 + (sustain - 1.0) * (idx[m] - a) / dcy
    level = e[min(hold, n - 1)] if hold < n else sustain
    m = idx >= hold
    e[m] = level * np.exp(-(idx[m] - hold) / (r / 5.0))
    return e


# ---------------------------------------------------------------- circular helpers

def add_wrapped(buf, start, sig):
    """Add sig into the periodic buffer at start, wrapping round the end."""
    n = len(buf)
    start %= n
    pos = 0
    while pos < len(sig):
        chunk = min(len(sig) - pos, n - start)
        buf[start : start + chunk] += sig[pos : pos + chunk]
        pos += chunk
        start = 0


def _freqs(n):
    return np.fft.rfftfreq(n, 1.0 / SR)


def lowpass(x, cutoff, order=2):
    """Zero-phase circular low-pass (Butterworth-like magnitude)."""
    f = _freqs(len(x))
    h = 1.0 / np.sqrt(1.0 + (f / cutoff) ** (2 * order))
    return np.fft.irfft(np.fft.rfft(x) * h, len(x))


def highpass(x, cutoff, order=2):
    f = _freqs(len(x))
    f[0] = 1e-9
    h = 1.0 / np.sqrt(1.0 + (cutoff / f) ** (2 * order))
    return np.fft.irfft(np.fft.rfft(x) * h, len(x))


def echo(x, delay_s, feedback, damp=0.0):
    """Steady-state feedback delay on a periodic signal: y = x + g * delayed(y)."""
    n = len(x)
    f = _freqs(n)
    d = delay_s * SR
    g = feedback / np.sqrt(1.0 + (f / 4000.0) ** 2) if damp else feedback
    h = 1.0 / (1.0 - g * np.exp(-2j * np.pi * f * d / SR))
    return np.fft.irfft(np.fft.rfft(x) * h, n)


def reverb(x, mix=0.25):
    """A small circular comb-filter reverb (wet part only scaled by mix)."""
    wet = np.zeros_like(x)
    for delay_ms, g in ((29.7, 0.78), (37.1, 0.76), (41.1, 0.74), (43.7, 0.72)):
        wet += echo(x, delay_ms / 1000.0, g, damp=True) - x
    wet = lowpass(wet, 5000.0)
    return x + mix * wet / 4.0


# ---------------------------------------------------------------- the tune

def _beats(b):
    return int(round(b * BEAT))


def _tracks(rng):
    n = LOOP_SAMPLES
    pad = np.zeros((2, n))
    bass = np.zeros(n)
    arp = np.zeros((2, n))
    lead = np.zeros(n)
    drums = np.zeros(n)

    for ci, (root, notes) in enumerate(CHORDS):
        start = _beats(ci * 8)
        length = _beats(8)
        total = length + _beats(2)
        e = env(total, 0.6, 0.5, 0.8, 1.2, length)
        for k, note in enumerate(notes):
            f = freq(note)
            for ch, det in ((0, -0.004), (1, 0.004)):
                v = saw(f * (1 + det), total, phase0=0.17 * k + 0.31 * ch) + 0.6 * saw(f * (1 - det * 0.5), total, phase0=0.5 * k)
                add_wrapped(pad[ch], start, 0.11 * v * e)
        # bass: eighth notes, root / octave / fifth
        fr = freq(root)
        pattern = [1, 1, 2, 1, 1.5, 1, 2, 1.5]
        for b in range(16):
            mult = pattern[b % 8]
            s = start + _beats(b * 0.5)
            ln = _beats(0.45)
            e = env(ln + 800, 0.004, 0.08, 0.7, 0.05, ln)
            v = 0.75 * triangle(fr * mult, ln + 800) + 0.25 * pulse(fr * mult, ln + 800, 0.5)
            add_wrapped(bass, s, 0.42 * v * e)
        # arpeggio: sixteenths over the chord tones
        order = [0, 1, 2, 3, 2, 1, 2, 3]
        for b in range(32):
            note = notes[order[b % 8]]
            f = freq(note) * (2 if (b // 8) % 2 else 1)
            s = start + _beats(b * 0.25)
            ln = _beats(0.22)
            e = env(ln + 600, 0.002, 0.06, 0.35, 0.04, ln)
            accent = 1.0 if b % 4 == 0 else 0.7
            v = pulse(f, ln + 600, 0.25) * e * 0.085 * accent
            pan = 0.5 + 0.35 * np.sin(b * 0.7)
            add_wrapped(arp[0], s, v * (1 - pan) * 2)
            add_wrapped(arp[1], s, v * pan * 2)

    for (b, dur, note) in MELODY:
        s = _beats(b)
        ln = _beats(dur) - 600
        total = ln + _beats(0.5)
        e = env(total, 0.02, 0.2, 0.75, 0.25, ln)
        f = freq(note)
        v = 0.7 * pulse(f, total, 0.25, vibrato=0.004, vib_rate=5.2) + 0.5 * triangle(f, total, vibrato=0.004, vib_rate=5.2)
        add_wrapped(lead, s, 0.2 * v * e)

    kick_len = int(0.3 * SR)
    t = np.arange(kick_len) / SR
    kick = np.sin(2 * np.pi * (45 * t + (110 - 45) * 0.035 * (1 - np.exp(-t / 0.035)))) * np.exp(-t / 0.09)
    snare_len = int(0.2 * SR)
    ts = np.arange(snare_len) / SR
    snare_noise = highpass(np.concatenate([rng.standard_normal(snare_len), np.zeros(LOOP_SAMPLES - snare_len)]), 1500)[:snare_len]
    snare_noise = lowpass(np.concatenate([snare_noise, np.zeros(LOOP_SAMPLES - snare_len)]), 6000)[:snare_len]
    snare = (0.5 * snare_noise + 0.5 * np.sin(2 * np.pi * 190 * ts)) * np.exp(-ts / 0.05) * np.minimum(1.0, ts / 0.0015)
    hat_len = int(0.05 * SR)
    hat_noise = highpass(np.concatenate([rng.standard_normal(hat_len), np.zeros(LOOP_SAMPLES - hat_len)]), 7000)[:hat_len]
    th = np.arange(hat_len) / SR
    hat = hat_noise * np.exp(-th / 0.012) * np.minimum(1.0, th / 0.0005)
    for beat in range(BARS * 4):
        s = _beats(beat)
        if beat % 4 in (0, 2) or (beat % 8 == 7):
            add_wrapped(drums, s if beat % 8 != 7 else s + _beats(0.5), 0.55 * kick)
        if beat % 4 in (1, 3):
            add_wrapped(drums, s, 0.18 * snare)
        add_wrapped(drums, s + _beats(0.5), 0.12 * hat)
        if beat % 2:
            add_wrapped(drums, s + _beats(0.75), 0.05 * hat)
    return pad, bass, arp, lead, drums


def _soft_compress(x, target_rms=0.22, drive=1.6):
    """Raise the level and round off peaks (periodic, sample-wise)."""
    x = x * (target_rms / np.sqrt(np.mean(x ** 2)))
    return np.tanh(drive * x) / np.tanh(drive)


def render_music(seed=1234):
    """Return a float array (2, LOOP_SAMPLES), exactly periodic, peak at PEAK_DBFS."""
    rng = np.random.default_rng(seed)
    pad, bass, arp, lead, drums = _tracks(rng)
    pad = np.stack([lowpass(pad[0], 1400.0), lowpass(pad[1], 1400.0)])
    bass = lowpass(bass, 1200.0)
    arp = np.stack([echo(lowpass(arp[0], 3600.0), 0.45, 0.38, damp=True), echo(lowpass(arp[1], 3600.0), 0.3, 0.38, damp=True)])
    lead = echo(lowpass(lead, 5000.0), 0.45, 0.3, damp=True)
    mix = pad + arp + np.stack([bass, bass]) + np.stack([lead * 0.9, lead * 1.0]) + np.stack([drums, drums])
    mix = np.stack([reverb(mix[0], 0.35), reverb(mix[1], 0.35)])
    mix = highpass(mix[0], 30.0), highpass(mix[1], 30.0)
    mix = np.stack(mix)
    mix = _soft_compress(mix)
    peak = np.max(np.abs(mix))
    return mix * (10 ** (PEAK_DBFS / 20.0) / peak)


def _to_int16(x):
    return np.clip(np.round(x * 32767.0), -32768, 32767).astype("<i2")


def write_wav(path, data):
    """data: float array (channels, n) or (n,)."""
    data = np.atleast_2d(data)
    frames = _to_int16(data.T).tobytes()
    with wave.open(path, "wb") as w:
        w.setnchannels(data.shape[0])
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(frames)


def _decoded_peak(ogg, tmp):
    wav = os.path.join(tmp, "decoded.wav")
    subprocess.run(["oggdec", "--quiet", "-o", wav, ogg], check=True)
    with wave.open(wav, "rb") as w:
        a = np.frombuffer(w.readframes(w.getnframes()), "<i2")
    return np.max(np.abs(a.astype(np.float64))) / 32768.0


def write_music(path):
    """Encode the loop to Ogg Vorbis with its decoded peak at PEAK_DBFS.

    Lossy coding moves the peaks, so the gain is measured on the decoded stream
    and corrected until it lands within 0.1 dB (a few passes, deterministic).
    """
    mix = render_music()
    target = 10 ** (PEAK_DBFS / 20.0)
    gain = 1.0
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "bksong.wav")
        for _ in range(6):
            write_wav(wav, mix * gain)
            subprocess.run(
                ["oggenc", "--quiet", "-q", OGG_QUALITY, "--serial", str(OGG_SERIAL),
                 "-t", "Orvelle Skies", "-a", "TEAM DRENN", "-c", "LICENSE=CC0-1.0", "-o", path, wav],
                check=True,
            )
            peak = _decoded_peak(path, tmp)
            if abs(20 * np.log10(peak / target)) < 0.1:
                break
            gain *= target / peak


def render_powerup():
    """A bright rising chime: four quick square/sine notes, then a shimmer tail."""
    dur = 0.55
    n = int(dur * SR)
    out = np.zeros(n)
    notes = ["C6", "E6", "G6", "C7"]
    for i, note in enumerate(notes):
        s = int(i * 0.055 * SR)
        ln = n - s
        f = freq(note)
        t = np.arange(ln) / SR
        e = np.minimum(1.0, t / 0.003) * np.exp(-t / (0.09 if i < 3 else 0.2))
        v = 0.45 * pulse(f, ln, 0.25) + 0.6 * np.sin(2 * np.pi * f * t) + 0.25 * np.sin(2 * np.pi * 2 * f * t)
        out[s:] += v * e * (0.8 + 0.1 * i)
    # upward sweep underneath
    t = np.arange(n) / SR
    sweep = np.sin(2 * np.pi * (600 * t + 2400 * t * t)) * np.exp(-t / 0.12) * 0.25
    out += sweep
    out = np.concatenate([out, np.zeros(n)])
    out = lowpass(out, 9000.0)[:n]
    out -= np.mean(out)
    fade = np.ones(n)
    k = int(0.03 * SR)
    fade[-k:] = np.linspace(1.0, 0.0, k)
    fade[:64] = np.linspace(0.0, 1.0, 64)
    out *= fade
    return out * (10 ** (-1.0 / 20.0) / np.max(np.abs(out)))


def write_powerup(path):
    write_wav(path, render_powerup())
