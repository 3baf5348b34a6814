# Woodhew: `make run` builds and starts the game, `make test` builds and runs every test.
BUILD      ?= build
BUILD_SAN  ?= build-sanitize
BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
CONFIG     ?= RelWithDebInfo

.PHONY: all deps configure build run test test-sanitize bench check-content fuzz art levels clean

all: build

deps:
	@sh scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(CONFIG)

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/woodhew $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

test-sanitize: deps
	cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DWOODHEW_SANITIZE=ON
	cmake --build $(BUILD_SAN) -j $(JOBS)
	ctest --test-dir $(BUILD_SAN) --output-on-failure -j $(JOBS) -LE nosanitize

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benches
	sh bench/run.sh $(BUILD)

check-content: build
	./$(BUILD)/woodhew --check-content

# Redraws the generated art, videos and sounds into content/ (they are committed).
art: build
	SDL_VIDEODRIVER=dummy ./$(BUILD)/tools/artgen/artgen content
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./$(BUILD)/tools/clipgen/clipgen content

# Compiles the level sources (levels/*.level) into content/Resources/Levels/*.lmx (committed).
levels: build
	./$(BUILD)/tools/levels/levels --content content levels/*.level

fuzz: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWOODHEW_FUZZ=ON
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target fuzzers
	sh tests/fuzz/run.sh $(BUILD_FUZZ) $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ)
