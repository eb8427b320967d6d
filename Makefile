# The two set-up commands of the README, and a few helpers for development.
#   make demo   install, Release build, run the host from the boot scene against the local content
#               server (version check, catalog update, download, language pack, launch scene, login
#               form); the second run finds the download cached
#   make test   install, sanitizer build and optimised build, run every test in both, then in a
#               ThreadSanitizer build (and the fuzzers briefly)
JOBS ?= $(shell nproc)
FRAMES ?= 300
DEMO_SECONDS ?= 60
# Pause (ms) after each 16 KiB the content server sends of the demo's music, so the download's
# progress shows over several frames on loopback.
DEMO_PACE ?= 150
DEMO_DATA ?= build-release/demo-data
LANGUAGE ?= Chinese
# The device the demo tries (the host's --screen and --safe-area): a notched phone by default.
DEMO_SCREEN ?= 1080x2340
DEMO_SAFE_AREA ?= 0,102,1080,2148
FUZZ_SECONDS ?= 10

.PHONY: demo demo-launch launch-run test test-tsan deps build-release build-bench build-test build-opt bench fuzz clean

deps:
	bash scripts/install-deps.sh

build-release: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARN_TESTS=OFF
	cmake --build build-release -j $(JOBS) --target quarn_host quarn_gameserver content_server demo_server_content demo_bundles

build-bench: build-release
	cmake --build build-release -j $(JOBS)

# The content server and the demo game server run on free loopback ports for the length of the
# host's run; the persistent-data folder stays in the build tree, so a second run finds the cache.
demo: build-release
	@content_port=$$(mktemp -u); game_port=$$(mktemp -u); content=""; game=""; \
	stop() { [ -n "$$content" ] && kill $$content 2>/dev/null; [ -n "$$game" ] && kill $$game 2>/dev/null; \
	  wait $$content $$game 2>/dev/null; rm -f $$content_port $$game_port; }; \
	trap stop EXIT INT TERM; \
	./build-release/tools/contentserver/content_server --root build-release/content/server --port-file $$content_port --quiet \
	  $$(for f in DemoTheme.ogg DemoEvening.ogg; do printf -- '--fault Res/Assets/Download/Audio/Music/%s:pause=$(DEMO_PACE) ' $$f; done) & content=$$!; \
	./build-release/tools/gameserver/quarn_gameserver --port-file $$game_port & game=$$!; \
	for i in $$(seq 100); do [ -s $$content_port ] && [ -s $$game_port ] && break; sleep 0.05; done; \
	./build-release/app/quarn_host --content build-release/content/demo --data $(DEMO_DATA) --seconds $(DEMO_SECONDS) \
	  --content-server http://127.0.0.1:$$(cat $$content_port) --debug-log \
	  --show-texts 1,2,3 --game-server $$(cat $$game_port) --screen $(DEMO_SCREEN) --safe-area $(DEMO_SAFE_AREA); rc=$$?; \
	trap - EXIT INT TERM; stop; exit $$rc

# The launch scene at once, without the boot (the host's --launch mode).
demo-launch: build-release
	@$(MAKE) --no-print-directory launch-run LAUNCH_BUILD=build-release

# The host of the build LAUNCH_BUILD in --launch mode against that build's demo game server; fails
# when either of them fails.
LAUNCH_BUILD ?= build-release
launch-run:
	@port_file=$$(mktemp -u); \
	./$(LAUNCH_BUILD)/tools/gameserver/quarn_gameserver --port-file $$port_file & server=$$!; \
	for i in $$(seq 100); do [ -s $$port_file ] && break; sleep 0.05; done; \
	./$(LAUNCH_BUILD)/app/quarn_host --launch --content $(LAUNCH_BUILD)/content/demo --frames $(FRAMES) \
	  --language $(LANGUAGE) --show-texts 1,2,3 --game-server $$(cat $$port_file); rc=$$?; \
	kill $$server; wait $$server; server_rc=$$?; rm -f $$port_file; \
	[ $$rc -eq 0 ] || exit $$rc; exit $$server_rc

build-test: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARN_SANITIZE=ON -DQUARN_BENCH=OFF
	cmake --build build-test -j $(JOBS)

# The code the demo and the benchmarks run, tested as it is compiled for them (the benchmarks
# are built there too, so they keep building; `make bench` runs them).
build-opt: deps
	cmake -S . -B build-opt -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_SANITIZE=OFF -DQUARN_BENCH=ON
	cmake --build build-opt -j $(JOBS)

test: build-test build-opt
	$(MAKE) --no-print-directory format-check
	cd build-test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j $(JOBS) --output-on-failure
	cd build-opt && ctest -j $(JOBS) --output-on-failure
	$(MAKE) test-tsan
	$(MAKE) fuzz FUZZ_SECONDS=$(FUZZ_SECONDS)

bench: build-bench
	for b in $$(find build-release/bench -type f -name 'bench_*' -perm -u+x | sort); do "$$b" --benchmark_min_time=0.2 || exit 1; done

# Every test once more under ThreadSanitizer, in a build of its own (CTest gives each test its
# TSAN_OPTIONS: a report fails it, tests/tsan-suppressions.txt lists the known false ones); then the
# host logs in to the demo game server, both built with it.
test-tsan: deps
	cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_TSAN=ON -DQUARN_BENCH=OFF
	cmake --build build-tsan -j $(JOBS)
	cd build-tsan && ctest -j $(JOBS) --output-on-failure
	TSAN_OPTIONS=halt_on_error=1 $(MAKE) --no-print-directory launch-run LAUNCH_BUILD=build-tsan \
	  > build-tsan/launch.log 2>&1 || { tail -n 60 build-tsan/launch.log; exit 1; }
	grep -q 'net demo: LoginResponse' build-tsan/launch.log || { tail -n 60 build-tsan/launch.log; exit 1; }


fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_FUZZ=ON -DQUARN_TESTS=OFF -DQUARN_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	bash scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build-release build-test build-opt build-tsan build-fuzz

# Every C++ source and header as the repo's .clang-format has it: format-check fails on the first
# file that differs (make test runs it); format rewrites them in place.
format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

format: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format -i
