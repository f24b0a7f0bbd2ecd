# The game played headless through its script mode, for the tools here that read a play off the
# screen to write the pointer script a real window replays: one process, a line in and the JSON
# answers out, up to the frame's status line.
import json, os, subprocess

TODAY = '2027-01-04'  # the day the window runs play on


class HeadlessGame:
    def __init__(self, game, data, scene, seed='7'):
        env = dict(os.environ, MM_TODAY=TODAY)
        self.p = subprocess.Popen([game, '--headless', '--data-dir', data, '--scene', scene,
                                   '--seed', seed, '--script', '-'],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, env=env)

    # Runs the lines; the answers before the status line, and the status itself.
    def run(self, *lines):
        answers = []
        for l in lines + ('status',):
            self.p.stdin.write(l + '\n')
        self.p.stdin.flush()
        while True:
            l = self.p.stdout.readline()
            if not l:
                raise SystemExit('game ended')
            try:
                j = json.loads(l)
            except ValueError:
                continue
            if 'error' in j:
                raise SystemExit(f'{lines}: {j}')
            if 'frame' in j and 'scene' in j:
                return answers, j
            answers.append(j)

    # The shown objects of that name.
    def objs(self, name):
        a, _ = self.run(f'dump {name}')
        if not a:
            raise SystemExit(f'dump {name} answered nothing')
        return [o for o in a[0]['objects'] if o.get('active')]

    def at(self, name):
        o = self.objs(name)
        if not o:
            raise SystemExit(f'no {name} shown')
        return o[0]['x'], o[0]['y']

    def text(self, name):
        o = self.objs(name)
        return o[0].get('text', '') if o else None

    def close(self):
        self.p.stdin.close()
        self.p.wait()
