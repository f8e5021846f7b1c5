#!/usr/bin/env python3
"""The video of a replay, made by the velmorant program and read back with ffprobe and ffmpeg.

  check-video.py clip PROGRAM REPLAY WORK       a short replay rendered to a small video
  check-video.py bad-input PROGRAM REPLAY WORK  what --video refuses, and that it leaves no file

clip: the first seconds of REPLAY (a recorded level) are rendered at 180x320; ffprobe must read
an H.264 stream of that size with one frame per 1/30 s of the run and an AAC stream of the same
length; the sound must be loud right after each tap from the first shot on (each fires the
gun); and the run behind the pictures must be the recorded one: its event log is byte for byte
the headless replay's.

bad-input: each case of a table must exit with its code and message, and leave nothing under
the output's name (a file that was there stays as it was) nor a temporary file beside it.
"""
import json
import math
import os
import shutil
import signal
import struct
import subprocess
import sys

SIZE = (180, 320)
FPS = 30
CLIP_FRAMES = 120  # of the replay: its first shot, taps and a hit


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(args, **kwargs):
    return subprocess.run(args, capture_output=True, text=True, **kwargs)


def short_replay(source, frames, target, build=None):
    """The replay cut after `frames` frames (its events up to there, a new end line)."""
    out = []
    with open(source) as f:
        for line in f:
            words = line.split()
            if not words or words[0] == "end":
                continue
            if words[0] == "build" and build:
                line = "build " + build + "\n"
            if words[0] in ("d", "m", "u", "c", "k", "x", "s") and int(words[1]) > frames:
                continue
            if words[0] == "t":
                first = int(words[1])
                keep = max(0, min(len(words) - 2, frames - first + 1))
                if keep == 0:
                    continue
                line = " ".join(words[: 2 + keep]) + "\n"
            out.append(line)
    out.append("end %d\n" % frames)
    with open(target, "w") as f:
        f.writelines(out)


def replay_step(path):
    with open(path) as f:
        for line in f:
            if line.startswith("dt "):
                return float(line.split()[1])
    fail(path + " has no fixed step (dt); this check wants one")


def press_frames(path, last):
    frames = []
    with open(path) as f:
        for line in f:
            words = line.split()
            if words and words[0] == "d" and int(words[1]) <= last:
                frames.append(int(words[1]))
    return frames


def render(program, replay, output, work, name, extra=()):
    data = os.path.join(work, name + "-data")
    events = os.path.join(work, name + ".jsonl")
    args = [program, "--replay", replay, "--data-dir", data, "--log-events", events]
    if output:
        args += ["--video", output] + list(extra)
    else:
        args += ["--headless"]
    result = run(args)
    with open(os.path.join(work, name + ".log"), "w") as f:
        f.write(result.stdout + result.stderr)
    return result, events


def check_clip(program, replay, work):
    clip = os.path.join(work, "clip.replay")
    short_replay(replay, CLIP_FRAMES, clip)
    step = replay_step(clip)
    seconds = CLIP_FRAMES * step
    video = os.path.join(work, "clip.mp4")
    result, events = render(program, clip, video, work, "video",
                            ["--video-size", "%dx%d" % SIZE, "--video-fps", str(FPS)])
    if result.returncode != 0:
        fail("the video run exited %d:\n%s%s" % (result.returncode, result.stdout[-3000:], result.stderr[-3000:]))
    if "of %d frames" % round(seconds * FPS) not in result.stdout + result.stderr:
        fail("the run printed no progress (frames done of the total)")
    if not os.path.exists(video) or os.path.exists(video + ".part"):
        fail("the video is not under its name, or its temporary file is left")

    probe = run(["ffprobe", "-v", "error", "-count_frames", "-show_streams", "-show_format", "-of", "json", video])
    if probe.returncode != 0:
        fail("ffprobe cannot read the video: " + probe.stderr)
    info = json.loads(probe.stdout)
    streams = {s["codec_type"]: s for s in info["streams"]}
    v, a = streams.get("video"), streams.get("audio")
    if not v or v["codec_name"] != "h264" or (v["width"], v["height"]) != SIZE:
        fail("no H.264 stream of %dx%d: %s" % (SIZE + (v,)))
    if int(v["nb_read_frames"]) != round(seconds * FPS):
        fail("%s video frames, not %d (%.2f s at %d fps)" % (v["nb_read_frames"], round(seconds * FPS), seconds, FPS))
    if v["avg_frame_rate"] != "%d/1" % FPS:
        fail("the frame rate is %s" % v["avg_frame_rate"])
    if not a or a["codec_name"] != "aac" or int(a["channels"]) != 2:
        fail("no stereo AAC stream: %s" % (a,))
    for what, duration in (("video", v["duration"]), ("sound", a["duration"]), ("file", info["format"]["duration"])):
        if abs(float(duration) - seconds) > 0.05:
            fail("the %s lasts %s s, the run %.2f s" % (what, duration, seconds))

    # The sound, 8000 samples a second, mono.
    pcm = subprocess.run(["ffmpeg", "-v", "error", "-i", video, "-f", "s16le", "-ac", "1", "-ar", "8000", "-"],
                         capture_output=True, check=True).stdout
    samples = struct.unpack("<%dh" % (len(pcm) // 2), pcm)

    def loudness(start, end):
        part = samples[int(start * 8000):int(end * 8000)]
        return math.sqrt(sum(s * s for s in part) / len(part)) if part else 0

    with open(events) as f:
        logged = [json.loads(line) for line in f]
    first_shot = next((e["frame"] for e in logged if e["event"] == "FirstShot"), None)
    if first_shot is None:
        fail("the clip has no first shot; pick more frames")
    taps = [f for f in press_frames(clip, CLIP_FRAMES - 4) if f >= first_shot]
    if len(taps) < 3:
        fail("the clip has too few taps after its first shot")
    for tap in taps:
        # Frame F starts at (F - 1) x step; its shot's sound comes within a few frames.
        start = (tap - 1) * step
        level = loudness(start, start + 0.2)
        if level < 500:
            fail("silence (RMS %.0f) after the tap of frame %d at %.2f s, which fires the gun" % (level, tap, start))

    # The pictures show the recorded run: the same event log as a headless replay writes.
    result, headless_events = render(program, clip, None, work, "headless")
    if result.returncode != 0:
        fail("the headless replay exited %d" % result.returncode)
    with open(headless_events, "rb") as f1, open(events, "rb") as f2:
        if f1.read() != f2.read():
            fail("the video's run differs from the headless replay (%s against %s)" % (events, headless_events))
    print("video of %d frames %dx%d, %.2f s, %d taps with sound, the recorded run" %
          (int(v["nb_read_frames"]), SIZE[0], SIZE[1], seconds, len(taps)))


def check_bad_input(program, replay, work):
    other_build = os.path.join(work, "other-build.replay")
    short_replay(replay, 30, other_build, build="0.0.0-other development desktop")
    short = os.path.join(work, "short.replay")
    short_replay(replay, 300, short)
    folder = os.path.join(work, "a-folder.mp4")
    os.makedirs(folder, exist_ok=True)
    out = os.path.join(work, "out.mp4")
    # name, arguments after the program, exit code, a piece of the message, output to look at
    cases = [
        ("replay from another build", ["--replay", other_build, "--video", out], 1,
         "was recorded by velmorant 0.0.0-other", out),
        ("output in a missing folder", ["--replay", short, "--video", os.path.join(work, "missing", "x.mp4")], 2,
         "cannot be written", os.path.join(work, "missing", "x.mp4")),
        ("output is a folder", ["--replay", short, "--video", folder], 2, "it is a folder", None),
        ("odd width", ["--replay", short, "--video", out, "--video-size", "181x320"], 2,
         "each side even and at most 4096", out),
        ("odd height", ["--replay", short, "--video", out, "--video-size", "180x321"], 2,
         "each side even and at most 4096", out),
        ("over 4096", ["--replay", short, "--video", out, "--video-size", "4098x320"], 2,
         "each side even and at most 4096", out),
        ("not a size", ["--replay", short, "--video", out, "--video-size", "big"], 2, "--video-size wants", out),
        ("24 fps", ["--replay", short, "--video", out, "--video-fps", "24"], 2, "--video-fps wants 30 or 60", out),
        ("no replay", ["--video", out], 2, "it needs --replay", out),
        ("size without a video", ["--replay", short, "--video-size", "180x320", "--headless"], 2,
         "give one", out),
    ]
    failures = []
    for name, args, code, message, output in cases:
        if output and os.path.isdir(os.path.dirname(output)):
            with open(output, "w") as f:
                f.write("an older video")
        data = os.path.join(work, "data-" + name.replace(" ", "-"))
        shutil.rmtree(data, ignore_errors=True)
        result = run([program, "--data-dir", data] + args)
        text = result.stdout + result.stderr
        if result.returncode != code:
            failures.append("%s: exit %d, not %d:\n%s" % (name, result.returncode, code, text[-2000:]))
        elif message not in text:
            failures.append("%s: no '%s' in:\n%s" % (name, message, text[-2000:]))
        if output:
            if os.path.exists(output + ".part"):
                failures.append("%s: a temporary file is left: %s.part" % (name, output))
            if os.path.isdir(os.path.dirname(output)):
                with open(output) as f:
                    if f.read() != "an older video":
                        failures.append("%s: the file that was under the output's name changed" % name)
                os.remove(output)
            elif os.path.exists(output):
                failures.append("%s: %s was written" % (name, output))

    # Stopped half way (SIGINT): exit 1, the older file untouched, no temporary file.
    with open(out, "w") as f:
        f.write("an older video")
    data = os.path.join(work, "data-stopped")
    shutil.rmtree(data, ignore_errors=True)
    # (At a size that takes a few seconds, so that the signal comes well before the end.)
    process = subprocess.Popen([program, "--data-dir", data, "--replay", short, "--video", out, "--video-size",
                                "540x960"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    text = ""
    for line in process.stdout:
        text += line
        if " frames, " in line and " left" in line:
            process.send_signal(signal.SIGINT)
            break
    text += process.communicate()[0]
    if process.returncode != 1 or "no video written" not in text:
        failures.append("stopped half way: exit %s:\n%s" % (process.returncode, text[-2000:]))
    with open(out) as f:
        if f.read() != "an older video":
            failures.append("stopped half way: the file under the output's name changed")
    if os.path.exists(out + ".part"):
        failures.append("stopped half way: the temporary file is left")

    if failures:
        fail("\n".join(failures))
    print("%d bad inputs refused, and a stopped render, leaving no file" % len(cases))


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in ("clip", "bad-input"):
        print(__doc__)
        return 2
    mode, program, replay, work = sys.argv[1:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    (check_clip if mode == "clip" else check_bad_input)(program, replay, work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
