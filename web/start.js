// Starting the program: the program and the adapter the address names (checked against the
// names the module gives), the page's words for its end and its troubles, and the loading
// of scatter2d.js.
const TITLES = { scattering: '2D Scattering Program', oscillator: 'Driven Oscillator' };
const ADAPTER_LABELS = { vga: 'VGA', ega: 'EGA', ega64: 'EGA 64K', cga: 'CGA', mcga: 'MCGA', herc: 'Hercules' };

function quoted(names) {
  const list = names.map((name) => `"${name}"`);
  return list.length < 2 ? list.join('') : `${list.slice(0, -1).join(', ')} and ${list[list.length - 1]}`;
}

export function chosenProgram() {
  return (new URLSearchParams(location.search).get('program') || 'scattering').toLowerCase();
}

export function wholeFactorsOnly() {
  return (new URLSearchParams(location.search).get('scale') || '').toLowerCase() === 'integer';
}

// The Module the program's script takes up, with the page's answers to the program.
export function createModule({ say, notice, adapters, startAgain, consoleLines, onNames }) {
  const address = new URLSearchParams(location.search);
  const program = chosenProgram();
  const adapter = (address.get('adapter') || 'vga').toLowerCase();
  const title = Object.prototype.hasOwnProperty.call(TITLES, program) ? TITLES[program] : null;
  if (title !== null) {
    document.title = title;
    document.querySelector('header h1').textContent = title;
  }

  // The adapter links, from the module's names: the one in use marked, each keeping the
  // program and the scaling.
  function linkAdapters(names, inUse) {
    const list = adapters.querySelector('.adapter-links');
    list.textContent = '';
    for (const name of names) {
      const choice = new URLSearchParams();
      choice.set('adapter', name);
      if (program !== 'scattering' && title !== null) choice.set('program', program);
      if (wholeFactorsOnly()) choice.set('scale', 'integer');
      const link = document.createElement('a');
      link.href = '?' + choice.toString();
      link.textContent = ADAPTER_LABELS[name] || name.toUpperCase();
      if (name === inUse) link.setAttribute('aria-current', 'page');
      list.append(link, ' ');
    }
  }

  const Module = {
    arguments: [program],
    onProgramEnd(status) {
      window.scatter2dExitStatus = status;
      window.dispatchEvent(new CustomEvent('scatter2d-end', { detail: status }));
      console.log(`The program ended with exit status ${status}.`);
      say('The program has ended.');
      startAgain.hidden = false;
      startAgain.focus();
    },
    onConsoleLine(line) { consoleLines.textContent += line + '\n'; },
    onRuntimeInitialized() {
      Module._scatter2d_names();
      const names = Module.scatter2dNames;
      const lines = [];
      if (!names.programs.includes(program)) {
        Module.arguments[0] = names.programs[0];
        lines.push(`There is no program "${program}" here: running the ${TITLES[names.programs[0]] || names.programs[0]} instead. ` +
                   `The programs are ${quoted(names.programs)} (?program=${names.programs[1] || names.programs[0]} in the address).`);
      }
      let inUse = adapter;
      if (!names.adapters.includes(adapter)) {
        inUse = names.adapters[0];
        lines.push(`There is no graphics adapter "${adapter}": showing ${ADAPTER_LABELS[inUse] || inUse} instead. ` +
                   `The adapters are ${quoted(names.adapters)} (?adapter=cga in the address).`);
      }
      linkAdapters(names.adapters, inUse);
      if (lines.length > 0) notice(lines);
      onNames(Module.arguments[0]);
      document.getElementById('message').hidden = true;
    },
    onAbort(what) { say('The program stopped with an error: ' + what); },
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
  };
  window.Module = Module;
  return Module;
}

export function loadProgram(Module, say) {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('This browser cannot run WebAssembly, which the ' + (TITLES[chosenProgram()] || TITLES.scattering) + ' needs. ' +
        'Please open this page in a current version of Chrome, Edge, Firefox or Safari.');
    return;
  }
  // The single-file page carries the program in itself (scatter2d.html).
  if (typeof window.scatter2dInlineProgram === 'function') {
    window.scatter2dInlineProgram();
    return;
  }
  const script = document.createElement('script');
  script.src = 'scatter2d.js';
  script.onerror = () => say('The program could not be loaded (scatter2d.js).');
  document.body.appendChild(script);
}
