#pragma once

// Opens the audio device that every sound of the game plays on, once for the whole run,
// and answers whether it works. The first call must come before any sound object exists.
//
// Without a working device (no sound card, a sound server that is down) SFML reports
// every OpenAL call it makes, and its music thread makes them without end: hundreds of
// megabytes of errors a minute, and a close that hangs once nobody reads them. So the
// game says so once, in one line, and plays silently instead: it opens no tune and loads
// no sound, and its sound objects live in an OpenAL context that plays nothing.
bool audioDeviceOpen();
