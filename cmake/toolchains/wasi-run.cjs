// Runs a WebAssembly program for WASI (preview 1) under node's built-in WASI,
// with nothing from npm. The program gets the arguments that follow it,
// this process's environment, and standard input, output and error as they
// are; its exit status is this process's. Node's notice that its WASI is
// experimental is left out, so that the program's standard error is its own.
//   node wasi-run.cjs [--dir FOLDER]... [--memory-report FILE] PROGRAM.wasm [ARG...]
// --dir FOLDER          the program may open files under FOLDER, by the same path
// --memory-report FILE  at the end, the size of the program's memory in KiB is
//                       written to FILE (it only grows: this is its peak)
'use strict';
const { readFileSync, writeFileSync } = require('node:fs');

// No fast API calls: in node 20, a garbage collection that starts inside one
// (a write of the program's, say) can free the WASI state that the call is
// using, and node aborts; under load, one run in seven did.
require('node:v8').setFlagsFromString('--no-turbo-fast-api-calls');

const emitWarning = process.emitWarning;
process.emitWarning = (warning, ...rest) => {
    const type = typeof rest[0] === 'string' ? rest[0] : rest[0]?.type;
    if (type !== 'ExperimentalWarning' || !String(warning).includes('WASI'))
        emitWarning.call(process, warning, ...rest);
};
const { WASI } = require('node:wasi');

const usage = 'usage: node wasi-run.cjs [--dir FOLDER]... [--memory-report FILE] PROGRAM.wasm [ARG...]\n';
const args = process.argv.slice(2);
const preopens = {};
let memoryReport = null;
while (args.length > 0 && args[0].startsWith('--')) {
    const [option, value] = args.splice(0, 2);
    if (option === '--dir' && value !== undefined) {
        preopens[value] = value;
    } else if (option === '--memory-report' && value !== undefined) {
        memoryReport = value;
    } else {
        process.stderr.write(usage);
        process.exit(2);
    }
}
if (args.length === 0) {
    process.stderr.write(usage);
    process.exit(2);
}

const wasi = new WASI({ version: 'preview1', args, env: process.env, preopens });
const compiled = new WebAssembly.Module(readFileSync(args[0]));
const instance = new WebAssembly.Instance(compiled, { wasi_snapshot_preview1: wasi.wasiImport });
const status = wasi.start(instance);
if (memoryReport !== null)
    writeFileSync(memoryReport, `${instance.exports.memory.buffer.byteLength / 1024}\n`);
process.exitCode = status;
