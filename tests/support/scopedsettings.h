// Lends a class's shared settings to one test: the guard keeps the value it
// finds, optionally puts another in its place, and puts the kept one back
// when it goes out of scope, so that no test leaves its settings to the next
// whatever order they run in.
//
//     const ScopedSettings fan(cMirv::settings, MirvSettings{.fragments = 3});
#pragma once

template <typename Settings>
class ScopedSettings {
public:
    // Keeps the held value; whatever changes it later is undone at the end.
    explicit ScopedSettings(Settings& shared) : held(shared), kept(shared) {}
    // Keeps the held value and holds the replacement until the end.
    ScopedSettings(Settings& shared, const Settings& replacement) : ScopedSettings(shared) {
        held = replacement;
    }
    ~ScopedSettings() { held = kept; }

    ScopedSettings(const ScopedSettings&) = delete;
    ScopedSettings& operator=(const ScopedSettings&) = delete;

private:
    Settings& held;
    const Settings kept;
};
