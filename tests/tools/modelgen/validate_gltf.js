// node validate_gltf.js NODE_MODULES FILE...: runs the Khronos glTF validator on each file and
// prints one line per file: its error count, its name and its first error.
const path = require('path');
const fs = require('fs');
const validator = require(path.join(process.argv[2], 'gltf-validator'));

(async () => {
  for (const file of process.argv.slice(3)) {
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)), {uri: file});
    const first = report.issues.messages.find((m) => m.severity === 0);
    const what = first ? `${first.code} ${first.pointer || ''} ${first.message}` : '';
    console.log(`${report.issues.numErrors} ${path.basename(file)} ${what}`);
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
