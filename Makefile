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
# storm the plain build's storm tests run too; scripts/run-tests.sh builds it
# and says how the two runs share the machine. Labels: quick (rules, pictures,
# windows offscreen), x, sound, slow; make test LABEL=quick runs just those.
test: build
	LABEL=$(LABEL) BUILD_DIR=$(CURDIR)/$(BUILD) scripts/run-tests.sh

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
