// The tree's JavaScript: the page's two scripts, run in the browser as classic scripts; the service worker's
// template; and the Node modules that make the site, drive the browsers and time the page, whose callbacks
// into the page (page.evaluate) see the browser's globals too.
import js from "@eslint/js";
import globals from "globals";

export default [
  { ignores: ["**/node_modules/**", "build*/**"] },
  js.configs.recommended,
  {
    files: ["platform/web/*.js"],
    languageOptions: {
      sourceType: "script",
      globals: { ...globals.browser, Module: "writable" },
    },
  },
  {
    files: ["dist/web/service-worker.mjs"],
    languageOptions: { globals: { ...globals.serviceworker } },
  },
  {
    files: ["**/*.mjs"],
    ignores: ["dist/web/service-worker.mjs"],
    languageOptions: { globals: { ...globals.node, ...globals.browser } },
  },
];
