#pragma once

// Has every character that the system composes on a key of no name of its own (Wine's
// VK_NONAME: a dead key and a letter, the compose key, a key with no Windows key code)
// arrive as typed, the second and later ones as well as the first. Does nothing on other
// systems. Call once the application exists.
void takeComposedCharactersAsTyped();
