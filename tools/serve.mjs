// Serves a folder of the web build on 127.0.0.1 (web/serve.mjs) until stopped.
//   node tools/serve.mjs DIR [PORT]     (PORT 0 or none: a free port)
import path from 'node:path';

import { serve } from '../web/serve.mjs';

const [dirArg, portArg] = process.argv.slice(2);
if (!dirArg) {
  console.error('usage: node tools/serve.mjs DIR [PORT]');
  process.exit(2);
}
const { url } = await serve([dirArg], Number(portArg ?? 0));
console.log(`Serving ${path.resolve(dirArg)} at ${url} (Ctrl+C to stop)`);
