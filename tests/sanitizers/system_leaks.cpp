// Linked into every program of the sanitized build (build-asan/) only.
//
// LeakSanitizer reports, at exit, what the system libraries under Qt keep to
// the end: D-Bus's buffer of the accessibility bus, a few proxies of Qt's
// Wayland plugin, and whatever a machine's graphics stack leaves when Qt's
// Wayland plugin sets up EGL. Those are not the game's leaks, and which of
// them appear depends on the packages a machine happens to have, so they are
// suppressed here, by library, in the program itself: no environment is
// needed, and a test that sets its own LSAN_OPTIONS keeps them.
//
// A library that was unloaded before the report leaves frames with no module
// name, which no suppression can match: EGL unloads Mesa's driver when it
// fails to set up a display (as on a machine with no usable renderer). So in
// this build dlclose keeps every library loaded to the end.
//
// The game's own code is never named here: a leak whose stack runs through
// none of these libraries still fails the test that sees it.

extern "C" {

int dlclose(void* /*handle*/) { return 0; }

const char* __lsan_default_suppressions() {
    return
        // D-Bus keeps a buffer of its connection to the accessibility bus.
        "leak:libdbus-1.so\n"
        // Wayland: the compositor's objects and the EGL window glue.
        "leak:libwayland-client.so\n"
        "leak:libwayland-egl.so\n"
        // The graphics stack: the EGL and GLX front ends, Mesa's drivers and
        // the compiler their software renderer uses, the kernel's GPU
        // interfaces, Vulkan (Mesa's zink), and a vendor's own libraries.
        "leak:libEGL\n"
        "leak:libGLX\n"
        "leak:libGL.so\n"
        "leak:libglapi.so\n"
        "leak:libgbm.so\n"
        "leak:_dri.so\n"
        "leak:libgallium\n"
        "leak:libLLVM\n"
        "leak:libdrm\n"
        "leak:libvulkan.so\n"
        "leak:libnvidia-\n"
        // Fonts: fontconfig's caches of the machine's fonts.
        "leak:libfontconfig.so\n";
}

// Suppressed leaks are not listed at exit: the tests read the game's output.
const char* __lsan_default_options() { return "print_suppressions=0"; }

}  // extern "C"
