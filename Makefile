# make run   installs what is missing, builds, starts the game
# make test  installs what is missing, builds, runs every test
# make bench runs the benchmarks
# make soak  runs the sound tests' long runs (30 tries each, about half an hour)
BUILD := build
GENERATOR := Ninja

.PHONY: all deps configure build run test bench soak package clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G $(GENERATOR)

configure: deps
	cmake -S . -B $(BUILD) -G $(GENERATOR)

build: configure
	cmake --build $(BUILD)

run: build
	scripts/run-game.sh

# The whole suite runs twice: in the plain build, and in a second build made
# with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), whose
# storm the plain build's storm tests run too. Tests that start their own X
# server or sound server can run side by side, but the tests that read a real
# display's timing run one at a time (a shared lock), and a test that fails is
# run once more before it counts (a real fault fails twice; the output of the
# first failure stays in the log). Labels: quick (rules, pictures, windows
# offscreen), x, sound, slow; make test LABEL=quick runs just those.
CTEST_FLAGS := --output-on-failure --no-label-summary --timeout 600 -j 2 --repeat until-pass:2 \
               $(if $(LABEL),-L $(LABEL))

test: build
	scripts/asan-build.sh
	cd $(BUILD) && ctest $(CTEST_FLAGS)
	cd $(BUILD)-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0 ctest $(CTEST_FLAGS)

bench: build
	cmake --build $(BUILD) --target benchmarks
	scripts/bench.sh

soak: build
	scripts/sound-soak.sh

# the package installs under /usr, where its desktop entry looks for the sounds
package: configure
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=/usr
	cmake --build $(BUILD)
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
