// Starting the program: the program and the adapter the address names (checked against the
// programs and adapters the module gives, with their titles and labels), the page's words for
// its end and its troubles, and the loading of scatter2d.js.

function quoted(names) {
  const list = names.map((name) => `"${name}"`);
  return list.length < 2 ? list.join('') : `${list.slice(0, -1).join(', ')} and ${list[list.length - 1]}`;
}

// The program the address names; '' for the default one.
export function chosenProgram() {
  return (new URLSearchParams(location.search).get('program') || '').toLowerCase();
}

export function wholeFactorsOnly() {
  return (new URLSearchParams(location.search).get('scale') || '').toLowerCase() === 'integer';
}

// The Module the program's script takes up, with the page's answers to the program.
// onNames(program) hears of the program that runs ({name, title, menu}) before it starts.
export function createModule({ say, notice, adapters, startAgain, consoleLines, onNames }) {
  const address = new URLSearchParams(location.search);
  const asked = chosenProgram();
  const adapter = (address.get('adapter') || '').toLowerCase();

  // The adapter links, from the module's names and labels: the one in use marked, each
  // keeping the program (when it is not the default) and the scaling.
  function linkAdapters(list, inUse, keptProgram) {
    const links = adapters.querySelector('.adapter-links');
    links.textContent = '';
    for (const { name, label } of list) {
      const choice = new URLSearchParams();
      choice.set('adapter', name);
      if (keptProgram) choice.set('program', keptProgram);
      if (wholeFactorsOnly()) choice.set('scale', 'integer');
      const link = document.createElement('a');
      link.href = '?' + choice.toString();
      link.textContent = label;
      if (name === inUse.name) link.setAttribute('aria-current', 'page');
      links.append(link, ' ');
    }
  }

  const Module = {
    arguments: [asked],  // the program's name once the module has told its names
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
      const { programs, adapters: adapterList } = Module.scatter2dNames;
      const names = (list) => list.map((each) => each.name);
      const lines = [];
      const program = programs.find((each) => each.name === asked) || programs[0];
      if (asked && program.name !== asked) {
        const other = programs[1] || programs[0];
        lines.push(`There is no program "${asked}" here: running the ${program.title} instead. ` +
                   `The programs are ${quoted(names(programs))} (?program=${other.name} in the address).`);
      }
      const inUse = adapterList.find((each) => each.name === adapter) || adapterList[0];
      if (adapter && inUse.name !== adapter) {
        lines.push(`There is no graphics adapter "${adapter}": showing ${inUse.label} instead. ` +
                   `The adapters are ${quoted(names(adapterList))} (?adapter=cga in the address).`);
      }
      Module.arguments[0] = program.name;
      document.title = program.title;
      document.querySelector('header h1').textContent = program.title;
      linkAdapters(adapterList, inUse, program !== programs[0] ? program.name : null);
      if (lines.length > 0) notice(lines);
      onNames(program);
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
    say('This browser cannot run WebAssembly, which the program needs. ' +
        'Please open this page in a current version of Chrome, Edge, Firefox or Safari.');
    return;
  }
  // The single-file page carries the program in itself (scatter2d.html).
  if (typeof window.scatter2dInlineProgram === 'function') {
    window.scatter2dInlineProgram();
    return;
  }
  // Opened from the disk, this page would wait for ever: the browser loads no WebAssembly
  // beside a page at a file:// address. Say so at once, and offer the single file beside it.
  if (location.protocol === 'file:') {
    say('This page needs a web server: opened from the disk, the browser does not let it load its program.',
        { href: 'scatter2d.html', text: 'Open scatter2d.html, the same page in one file, which runs from the disk.' });
    return;
  }
  const script = document.createElement('script');
  script.src = 'scatter2d.js';
  script.onerror = () => say('The program could not be loaded (scatter2d.js).');
  document.body.appendChild(script);
}
