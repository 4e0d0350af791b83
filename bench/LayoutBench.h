#pragma once

// The layout of a list of words against a plain greedy layout of the same
// lists, in the same run: placement, fill, crossings and time.
void listLayoutBenchmarks();
