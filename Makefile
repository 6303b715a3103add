# make run   installs what is missing, builds, starts the game
# make test  installs what is missing, builds, runs every test
# make bench runs the benchmarks
# make soak  runs the sound tests' long runs (30 tries each, about half an hour)
# make lint  clang-tidy over game/, platform/ and ui/ (make test runs it too)
BUILD := build
GENERATOR := Ninja

.PHONY: all deps configure build run test lint bench soak package clean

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

# The whole suite runs in the plain build and again in a build with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/), the sound
# player's tests also under ThreadSanitizer; scripts/run-tests.sh says how the
# tests share the machine and what the variables below do.
#   make test LABEL=quick      one label (quick, x, sound, slow)
#   make test REPEAT=5         the suite five times over, to hunt flaky tests
test: build
	LABEL=$(LABEL) REPEAT=$(REPEAT) BUILD_DIR=$(CURDIR)/$(BUILD) scripts/run-tests.sh

lint: build
	scripts/lint.sh $(BUILD)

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
