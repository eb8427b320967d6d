# The two set-up commands of the README, and a few helpers for development.
#   make demo   install, Release build, run the host on the demo content
#   make test   install, sanitizer build and optimised build, run every test in both (and the
#               fuzzers briefly)
JOBS ?= $(shell nproc)
FRAMES ?= 300
LANGUAGE ?= Chinese
FUZZ_SECONDS ?= 10

.PHONY: demo test deps build-release build-bench build-test build-opt bench fuzz clean

deps:
	bash scripts/install-deps.sh

build-release: deps
	cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUARN_TESTS=OFF
	cmake --build build-release -j $(JOBS) --target quarn_host

build-bench: build-release
	cmake --build build-release -j $(JOBS)

demo: build-release
	./build-release/app/quarn_host --content build-release/content/demo --frames $(FRAMES) \
	  --language $(LANGUAGE) --show-texts 1,2,3

build-test: deps
	cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUARN_SANITIZE=ON -DQUARN_BENCH=OFF
	cmake --build build-test -j $(JOBS)

# The code the demo and the benchmarks run, tested as it is compiled for them.
build-opt: deps
	cmake -S . -B build-opt -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_SANITIZE=OFF -DQUARN_BENCH=OFF
	cmake --build build-opt -j $(JOBS)

test: build-test build-opt
	cd build-test && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j $(JOBS) --output-on-failure
	cd build-opt && ctest -j $(JOBS) --output-on-failure
	$(MAKE) fuzz FUZZ_SECONDS=$(FUZZ_SECONDS)

bench: build-bench
	for b in $$(find build-release/bench -type f -name 'bench_*' -perm -u+x | sort); do "$$b" --benchmark_min_time=0.2 || exit 1; done

fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARN_FUZZ=ON -DQUARN_TESTS=OFF -DQUARN_BENCH=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzzers
	bash scripts/run-fuzzers.sh build-fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build-release build-test build-opt build-fuzz
