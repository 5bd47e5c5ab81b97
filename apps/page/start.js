// Starting the program: the program and the adapter the address names (checked against the
// programs and adapters the module gives, with their titles and labels: address.js), the
// page's words for its end and its troubles, and the loading of the program.
import { carriesProgram, loadModule, startModule } from './bridge.js';
import { adapterLinks, askedProgram, choose, programLinks } from './address.js';

// The program as the page is told of it, before it starts: onNames(program, names) with the
// program's entry in the module's names ({name, title, menu, ...}) and the names.
// The links of a list ({href, label, current}) in the element's .links.
function putLinks(list, links) {
  const place = list.querySelector('.links');
  place.textContent = '';
  for (const { href, label, current } of links) {
    const link = document.createElement('a');
    link.href = href;
    link.textContent = label;
    if (current) link.setAttribute('aria-current', 'page');
    place.append(link, ' ');
  }
}

export function startProgram({ say, notice, adapters, programs, startAgain, consoleLines, onNames }) {
  const search = location.search;
  startModule({
    asked: askedProgram(search),
    chosen(names) {
      const chosen = choose(names, search);
      putLinks(adapters, adapterLinks(names, chosen, search));
      putLinks(programs, programLinks(names, chosen, search));
      document.title = chosen.program.title;
      document.querySelector('header h1').textContent = chosen.program.title;
      if (chosen.lines.length > 0) notice(chosen.lines);
      onNames(chosen.program, names);
      document.getElementById('message').hidden = true;
      return chosen.program.name;
    },
    end(status) {
      console.log(`The program ended with exit status ${status}.`);
      say('The program has ended.');
      startAgain.hidden = false;
      startAgain.focus();
    },
    consoleLine(line) { consoleLines.textContent += line + '\n'; },
    abort(what) { say('The program stopped with an error: ' + what); },
  });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('This browser cannot run WebAssembly, which the program needs. ' +
        'Please open this page in a current version of Chrome, Edge, Firefox or Safari.');
    return;
  }
  // Opened from the disk, this page would wait for ever: the browser loads no WebAssembly
  // beside a page at a file:// address. Say so at once, and offer the single file beside it
  // (which carries its program in itself).
  if (!carriesProgram() && location.protocol === 'file:') {
    say('This page needs a web server: opened from the disk, the browser does not let it load its program.',
        { href: 'scatter2d.html', text: 'Open scatter2d.html, the same page in one file, which runs from the disk.' });
    return;
  }
  loadModule(() => say('The program could not be loaded (scatter2d.js).'));
}
