# The two set-up commands of the README, and a few helpers for development.
#   make demo   install, Release build, run the host on the demo content
#   make test   install, sanitizer build and optimised build, run every test in both (and the
#               fuzzers briefly)
JOBS ?= $(shell nproc)
FRAMES ?= 300
LANGUAGE ?= Chinese
FUZZ_SECONDS ?= 10

.PHONY: demo test test-tsan deps build-release build-bench build-test build-opt bench fuzz clean

deps:
	bash scripts/install-deps.sh

build-release: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARN_TESTS=OFF
	cmake --build build-release -j $(JOBS) --target quarn_host quarn_gameserver

build-bench: build-release
	cmake --build build-release -j $(JOBS)

# The demo game server runs on a free loopback port for the length of the host's run.
demo: build-release
	@port_file=$$(mktemp -u); \
	./build-release/tools/gameserver/quarn_gameserver --port-file $$port_file & server=$$!; \
	for i in $$(seq 100); do [ -s $$port_file ] && break; sleep 0.05; done; \
	./build-release/app/quarn_host --content build-release/content/demo --frames $(FRAMES) \
	  --language $(LANGUAGE) --show-texts 1,2,3 --game-server $$(cat $$port_file); rc=$$?; \
	kill $$server; wait $$server; rm -f $$port_file; exit $$rc

build-test: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARN_SANITIZE=ON -DQUARN_BENCH=OFF
	cmake --build build-test -j $(JOBS)

# The code the demo and the benchmarks run, tested as it is compiled for them (the benchmarks
# are built there too, so they keep building; `make bench` runs them).
build-opt: deps
	cmake -S . -B build-opt -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_SANITIZE=OFF -DQUARN_BENCH=ON
	cmake --build build-opt -j $(JOBS)

test: build-test build-opt
	cd build-test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j $(JOBS) --output-on-failure
	cd build-opt && ctest -j $(JOBS) --output-on-failure
	$(MAKE) test-tsan
	$(MAKE) fuzz FUZZ_SECONDS=$(FUZZ_SECONDS)

bench: build-bench
	for b in $$(find build-release/bench -type f -name 'bench_*' -perm -u+x | sort); do "$$b" --benchmark_min_time=0.2 || exit 1; done

# The socket tests once more under ThreadSanitizer, in a small build of their own.
test-tsan: deps
	cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_TSAN=ON -DQUARN_BENCH=OFF
	cmake --build build-tsan -j $(JOBS) --target engine_net_tests src_net_tests
	TSAN_OPTIONS=halt_on_error=1 ./build-tsan/tests/engine/net/engine_net_tests --gtest_filter='TcpSession.*'
	TSAN_OPTIONS=halt_on_error=1 ./build-tsan/tests/src/net/src_net_tests --gtest_filter='LoopbackTest.*:RoutineTest.*'


fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_FUZZ=ON -DQUARN_TESTS=OFF -DQUARN_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	bash scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build-release build-test build-opt build-tsan build-fuzz
