// The pacing checks' arithmetic, without a browser: frame times as the pacer shows them on a loaded
// machine, and what of them is the machine's and what the page's.
//   node step-rates-test.mjs
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { stepRates } from './harness.mjs';

const period = 1000 / 60;
const frames = 480;  // 8 s

// Frame k due at k periods, shown when due or, while behind, 1 ms after the one before; a stalled frame is
// shown that many periods past its deadline, and the pacer makes it up.
function madeUp(stalls) {
  const times = [];
  for (let k = 0; k <= frames; ++k) {
    const due = k * period;
    times.push(k in stalls ? due + stalls[k] * period : Math.max(due, (times.at(-1) ?? 0) + 1));
  }
  return times;
}

// Frame 101 ten periods late, then a new count from it: frame 102 at once, frame 103 a period after 101.
const resynced = Array.from({ length: frames + 1 }, (_, k) => {
  if (k <= 100) return k * period;
  if (k === 101) return 111 * period;
  if (k === 102) return 111 * period + 1;
  return (k + 9) * period;
});

const cases = [
  { name: 'on schedule', times: madeUp({}), stalled: 0, running: 60 },
  // Each gap is 4.9 periods: the pacer makes the frames up, so nothing is left out.
  { name: 'two stalls the pacer makes up', times: madeUp({ 100: 3.9, 300: 3.9 }), stalled: 0, running: 60 },
  // Nine periods are lost: ten late, less the frame the new count shows at once.
  { name: 'a stall that starts a new count', times: resynced, stalled: 9 * period, running: 60 },
  // Each frame 20 ms: the pacer starts new counts, but no gap is the machine's, and the page is held to it.
  { name: 'a page too slow for 60', times: Array.from({ length: 401 }, (_, k) => k * 20), stalled: 0, running: 50 },
];

test('the running rate leaves out only what a stall cost the pacer', () => {
  for (const { name, times, stalled, running } of cases) {
    const rates = stepRates(times);
    assert.ok(Math.abs(rates.stalled - stalled) < 0.01, `${name}: ${rates.stalled} ms stalled, not ${stalled}`);
    assert.ok(Math.abs(rates.running - running) < 0.05, `${name}: ${rates.running} running, not ${running}`);
  }
});
