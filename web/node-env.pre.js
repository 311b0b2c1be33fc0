// Loaded before the wasm unit tests under Node: hands Node's environment to getenv(), so a test
// reads TD_TEST_TMP and the like as it does natively (emscripten starts from a fixed set).
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  if (typeof process !== 'object' || typeof ENV !== 'object') return;
  Object.assign(ENV, process.env);
  // isatty() is always true here, so without this gtest would colour output piped to ctest.
  if (!process.stdout.isTTY) delete ENV['TERM'];
});
