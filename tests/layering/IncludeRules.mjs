// Reads every #include "..." under a source folder and fails, naming each offending file:line,
// when one reaches a folder its layer may not: the engine (platform/) knows nothing of the game,
// the renderer builds on the engine alone, the game never reaches up into the scene, the renderer
// or the front ends, and the scene is built from the game and the engine. Only app/ takes from
// everything. A folder with no rule fails too, so that a new one is given its place.
//   node tests/layering/IncludeRules.mjs SRC_DIR    checks a tree (src/)
//   node tests/layering/IncludeRules.mjs --self-test plants good and bad includes in a scratch tree
// and checks that the bad ones, and only those, are caught.
import {spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const kGame = ['core', 'data', 'fighters', 'ui', 'world', 'services'];
const kEverything = '*';
// What each top folder may include besides itself, and why.
const kRules = {
  platform: {may: [], why: 'the engine knows nothing of the game'},
  render: {may: ['platform'], why: 'the renderer builds on the engine alone'},
  ...Object.fromEntries(kGame.map((f) => [f, {
    may: ['platform', ...kGame],
    why: 'the game does not reach up into the scene, the renderer or the front ends',
  }])),
  scene: {may: ['platform', ...kGame], why: 'the scene is built from the game and the engine'},
  app: {may: kEverything, why: 'the front ends put everything together'},
};
const kSourceFile = /\.(h|hpp|inl|ipp|c|cc|cpp|mm)$/;
const kInclude = /^\s*#\s*include\s*"([^"]+)"/;

function* SourceFiles(dir) {
  for (const entry of fs.readdirSync(dir, {withFileTypes: true}).sort((a, b) => a.name.localeCompare(b.name))) {
    const full = path.join(dir, entry.name);
    if (entry.isDirectory()) yield* SourceFiles(full);
    else if (kSourceFile.test(entry.name)) yield full;
  }
}

// The top folder of src an include names: beside the including file first, as the compiler looks,
// then from src/. Null for a file from outside the tree.
function TargetFolder(root, file, included) {
  const beside = path.resolve(path.dirname(file), included);
  if (fs.existsSync(beside)) {
    const rel = path.relative(root, beside);
    return rel.startsWith('..') || path.isAbsolute(rel) ? null : rel.split(path.sep)[0];
  }
  const top = included.split('/')[0];
  return fs.statSync(path.join(root, top), {throwIfNoEntry: false})?.isDirectory() ? top : null;
}

// Every include that breaks a rule, as "src/FOLDER/FILE:LINE: why".
export function Offences(root) {
  const label = path.basename(root);
  const offences = [];
  let includes = 0;
  for (const file of SourceFiles(root)) {
    const rel = path.relative(root, file);
    const from = rel.includes(path.sep) ? rel.split(path.sep)[0] : '';
    const where = `${label}/${rel.split(path.sep).join('/')}`;
    const rule = kRules[from];
    if (!rule) {
      offences.push(`${where}:1: ${from ? `${from}/` : 'the top of the tree'} has no include rule; give it one in ` +
                    'tests/layering/IncludeRules.mjs');
      continue;
    }
    fs.readFileSync(file, 'utf8').split('\n').forEach((line, i) => {
      const m = kInclude.exec(line);
      if (!m) return;
      ++includes;
      const to = TargetFolder(root, file, m[1]);
      if (to === null || to === from || rule.may === kEverything || rule.may.includes(to)) return;
      const allowed = rule.may.length ? `only ${[...rule.may].join('/, ')}/ besides itself` : 'only itself';
      offences.push(`${where}:${i + 1}: ${from}/ includes "${m[1]}" from ${to}/; it may include ${allowed}: ${rule.why}`);
    });
  }
  return {offences, includes};
}

// Planted includes, each in a file of its own on line 3: [file, include, caught].
const kPlanted = [
  ['platform/core/Engine.h', 'platform/ui/Button.h', false],
  ['platform/core/Engine.cpp', 'data/DataSO.h', true],
  ['platform/ui/Canvas.cpp', 'render/GlRenderer.h', true],
  ['platform/ui/Text.h', 'scene/GameScene.h', true],
  ['platform/audio/Audio.cpp', 'app/common/Host.h', true],
  ['platform/core/Node.cpp', '../../services/SoundManager.h', true],
  ['platform/core/Log.cpp', 'Engine.h', false],
  ['render/GlRenderer.cpp', 'platform/core/Engine.h', false],
  ['render/GlRenderer.h', 'render/Shaders.h', false],
  ['render/Shaders.h', 'fighters/Fighter.h', true],
  ['render/Draw.cpp', 'scene/GameScene.h', true],
  ['data/DataSO.cpp', 'platform/core/Engine.h', false],
  ['data/DataSO.h', 'ui/IInterfacePanel.h', false],
  ['services/SoundManager.h', 'scene/sound/SoundBank.h', true],
  ['ui/IInterfacePanel.h', 'render/GlRenderer.h', true],
  ['world/World.cpp', 'app/common/Host.h', true],
  ['fighters/Fighter.h', 'core/GameManager.h', false],
  ['core/GameManager.h', '../scene/GameScene.h', true],
  ['scene/GameScene.h', 'services/SoundManager.h', false],
  ['scene/sound/SoundBank.h', 'platform/audio/Audio.h', false],
  ['scene/GameScene.cpp', 'render/GlRenderer.h', true],
  ['scene/panels/Panels.cpp', 'app/common/Host.h', true],
  ['app/common/Host.h', 'render/GlRenderer.h', false],
  ['app/common/Host.cpp', 'scene/GameScene.h', false],
  ['app/native/Main.cpp', 'tools/Probe.h', false],
  ['core/GameManager.cpp', 'nlohmann/json.hpp', false],  // not from the tree
  ['tools/Probe.h', 'platform/core/Engine.h', true],     // a folder no rule places
];

// Every third one written "# include", as the preprocessor also reads it.
function Plant(root, cases) {
  cases.forEach(([file, included], i) => {
    const full = path.join(root, file);
    fs.mkdirSync(path.dirname(full), {recursive: true});
    const spacing = i % 3 === 0 ? ' ' : '';
    fs.writeFileSync(full, `#pragma once\n// planted\n#${spacing}include "${included}"\n#include <vector>\n`);
  });
}

function SelfTest() {
  const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'include-rules-'));
  const failures = [];
  const script = fileURLToPath(import.meta.url);
  try {
    const root = path.join(scratch, 'src');
    Plant(root, kPlanted);
    const {offences} = Offences(root);
    for (const [file, included, caught] of kPlanted) {
      const reported = offences.some((o) => o.startsWith(`src/${file}:`));
      if (reported !== caught) failures.push(`${file} including "${included}" was ${reported ? '' : 'not '}reported`);
    }
    for (const o of offences)
      if (!/^src\/[^:]+:\d+: /.test(o)) failures.push(`not "file:line: why": ${o}`);
    const line = offences.find((o) => o.startsWith('src/services/SoundManager.h:'));
    if (line && !line.startsWith('src/services/SoundManager.h:3: services/ includes "scene/sound/SoundBank.h" from scene/'))
      failures.push(`the report names the wrong line or folder: ${line}`);

    // The command fails listing every offence, and passes a tree of allowed includes.
    const bad = spawnSync(process.execPath, [script, root], {encoding: 'utf8'});
    const listed = bad.stdout.split('\n').filter((l) => /^src\//.test(l)).length;
    if (bad.status !== 1 || listed !== offences.length)
      failures.push(`on planted faults the check exited ${bad.status} listing ${listed} of ${offences.length}`);
    const cleanRoot = path.join(scratch, 'clean', 'src');
    Plant(cleanRoot, kPlanted.filter(([, , caught]) => !caught));
    fs.mkdirSync(path.join(cleanRoot, 'tools'), {recursive: true});
    const good = spawnSync(process.execPath, [script, cleanRoot], {encoding: 'utf8'});
    if (good.status !== 0) failures.push(`a tree of allowed includes failed:\n${good.stdout}${good.stderr}`);
  } finally {
    fs.rmSync(scratch, {recursive: true, force: true});
  }
  const caught = kPlanted.filter(([, , c]) => c).length;
  if (failures.length) {
    for (const f of failures) console.log(`FAIL ${f}`);
    return 1;
  }
  console.log(`self-test: ${caught} planted faults caught, ${kPlanted.length - caught} allowed includes passed`);
  return 0;
}

function Main(args) {
  if (args[0] === '--self-test') return SelfTest();
  if (args.length !== 1 || !fs.existsSync(args[0])) {
    console.log('usage: node tests/layering/IncludeRules.mjs SRC_DIR | --self-test');
    return 2;
  }
  const root = path.resolve(args[0]);
  const {offences, includes} = Offences(root);
  for (const o of offences) console.log(o);
  console.log(offences.length ? `${offences.length} includes break the layers` : `${includes} includes keep to the layers`);
  return offences.length ? 1 : 0;
}

process.exitCode = Main(process.argv.slice(2));
