// Browse helper of the OPC UA client editor. Reads one JSON line with the server's settings on
// standard input, browses the server's Objects folder depth first for Variables, and prints
// {"count":N} followed by one JSON line per variable, or {"error":"..."} on failure. When the
// tree holds more variables than the list may take, the count line also holds "cut": the node
// id of the first variable left out.
// The certificate store is the folder named by OPCUA_PKI_DIR (the program's data folder). A
// server's certificate is trusted on first use for its endpoint and kept there; a different
// certificate at the same endpoint is refused.
"use strict";

const fs = require("fs");
const path = require("path");

// The client library logs through the console; only the answer may reach standard output.
for (const k of ["log", "info", "warn", "debug", "trace"])
    console[k] = (...args) => process.stderr.write(args.map(String).join(" ") + "\n");

// The client package and the certificate store alone: the umbrella package also loads the
// server side, which took a third of the helper's start.
const opcua = require("node-opcua-client");
const { OPCUACertificateManager } = require("node-opcua-certificate-manager");
const { convertPEMtoDER, makeSHA1Thumbprint, split_der } = require("node-opcua-crypto");

const MAX_COUNT = Number(process.env.OPCUA_BROWSE_MAX_COUNT || 200000);

function fail(message) {
    process.stdout.write(JSON.stringify({ error: String(message) }) + "\n", () => process.exit(1));
}

function readInput() {
    return new Promise((resolve, reject) => {
        let data = "";
        process.stdin.setEncoding("utf8");
        process.stdin.on("data", (c) => { data += c; if (data.length > 1 << 20) reject(new Error("input too long")); });
        process.stdin.on("end", () => resolve(data));
        process.stdin.on("error", reject);
    });
}

const MODES = [opcua.MessageSecurityMode.None, opcua.MessageSecurityMode.Sign,
               opcua.MessageSecurityMode.SignAndEncrypt];
// Positions of the program's policy list; null where the client no longer offers the policy.
const POLICIES = [opcua.SecurityPolicy.None, null, null, opcua.SecurityPolicy.Basic256Sha256,
                  opcua.SecurityPolicy.Aes128_Sha256_RsaOaep, opcua.SecurityPolicy.Aes256_Sha256_RsaPss];
const POLICY_NAMES = ["None", "Basic 128 RSA 15", "Basic 256", "Basic 256 SHA 256",
                      "AES 128 SHA 256 RSA OAEP", "AES 256 SHA 256 RSA PSS"];

// The kinds of node identifier as the client package numbers them (its node id package, which
// names them, is not loaded on its own).
const NodeIdType = { NUMERIC: 1, STRING: 2, GUID: 3, BYTESTRING: 4 };

function identifierOf(nodeId) {
    const v = { ns: nodeId.namespace, idType: 0 };
    switch (nodeId.identifierType) {
    case NodeIdType.NUMERIC: v.idType = 0; v.numeric = nodeId.value; break;
    case NodeIdType.STRING: v.idType = 3; v.string = nodeId.value; break;
    case NodeIdType.GUID: v.idType = 4; v.guid = String(nodeId.value); break;
    case NodeIdType.BYTESTRING: v.idType = 5; v.byteString = Buffer.from(nodeId.value).toString("base64"); break;
    default: v.idType = 0;
    }
    return v;
}

// Runs work(i) for i below count, at most `limit` at a time; resolves when all have ended.
async function inParallel(count, limit, work) {
    let next = 0;
    async function worker() {
        while (next < count) await work(next++);
    }
    await Promise.all(Array.from({ length: Math.min(limit, count) }, worker));
}

// A few requests in flight at once hide the round trips without flooding the server.
const IN_FLIGHT = 4;

const RESULT_NODE_CLASS = 4, RESULT_BROWSE_NAME = 8, RESULT_DISPLAY_NAME = 16;

// The objects and variables below a node.
function childrenOf(nodeId) {
    return {
        nodeId, browseDirection: opcua.BrowseDirection.Forward,
        referenceTypeId: "HierarchicalReferences", includeSubtypes: true,
        nodeClassMask: opcua.NodeClassMask.Object | opcua.NodeClassMask.Variable,
        // Node class, browse name and display name only: the reference and type definition
        // of every one of many thousand references were sent and decoded for nothing.
        resultMask: RESULT_NODE_CLASS | RESULT_BROWSE_NAME | RESULT_DISPLAY_NAME,
    };
}

// The references below each of the nodes, in order: a level of the tree in a few batched
// requests, continuation points followed up together. A round trip per node made a browse of
// 20,000 variables take many seconds.
async function browseLevel(session, nodeIds, batch, describe = childrenOf) {
    const lists = new Array(nodeIds.length);
    await inParallel(Math.ceil(nodeIds.length / batch), IN_FLIGHT, async (c) => {
        const first = c * batch;
        const part = nodeIds.slice(first, first + batch);
        const results = await session.browse(part.map(describe));
        results.forEach((r, k) => {
            lists[first + k] = r.statusCode.isGood() ? [...(r.references || [])] : [];
        });
        let open = [];
        results.forEach((r, k) => {
            if (r.continuationPoint && r.continuationPoint.length) open.push({ k: first + k, point: r.continuationPoint });
        });
        while (open.length) {
            const more = [];
            for (let j = 0; j < open.length; j += batch) {
                const slice = open.slice(j, j + batch);
                const next = await session.browseNext(slice.map((o) => o.point), false);
                next.forEach((r, n) => {
                    const k = slice[n].k;
                    if (r.statusCode.isGood()) lists[k].push(...(r.references || []));
                    if (r.continuationPoint && r.continuationPoint.length) more.push({ k, point: r.continuationPoint });
                });
            }
            open = more;
        }
    });
    return lists;
}

// A server's limit of nodes per request (0: none stated), read from its operation limits.
async function operationLimit(session, nodeId, fallback) {
    try {
        const dv = await session.read({ nodeId, attributeId: opcua.AttributeIds.Value });
        const n = dv.statusCode.isGood() ? Number(dv.value.value) : 0;
        return n > 0 ? Math.min(n, fallback) : fallback;
    } catch (e) {
        return fallback;
    }
}

// The variables below the Objects folder, depth first, and the node id of the first variable
// left out when there are more than MAX_COUNT (null when none is). The tree is fetched a
// level at a time, then walked depth first over what was fetched, so the list keeps the order
// of the tree. The whole tree is fetched whatever its depth: the set of nodes seen stops the
// loops a server's references may form.
async function browseAll(session) {
    const batch = await operationLimit(session, opcua.makeNodeId(
        opcua.VariableIds.Server_ServerCapabilities_OperationLimits_MaxNodesPerBrowse), 500);
    const root = opcua.resolveNodeId("ObjectsFolder");
    const children = new Map();
    const seen = new Set([root.toString()]);
    let level = [root];
    // The whole tree is fetched before the walk, so that a list cut at MAX_COUNT holds the
    // first variables of the tree in its order. Only a tree of more nodes than twice that
    // (far beyond any server the gateway reads) is fetched in part; its list is still cut
    // and says where, in the order of what was fetched.
    const maxNodes = 2 * MAX_COUNT + 1000;
    while (level.length && seen.size <= maxNodes) {
        const lists = await browseLevel(session, level, batch);
        const next = [];
        level.forEach((nodeId, k) => {
            children.set(nodeId.toString(), lists[k]);
            for (const r of lists[k]) {
                const key = r.nodeId.toString();
                if (seen.has(key)) continue;
                seen.add(key);
                next.push(r.nodeId);
            }
        });
        level = next;
    }
    // Depth first without recursion: a deep tree must not exhaust the call stack.
    const found = [];
    const listed = new Set([root.toString()]);
    const stack = [{ list: children.get(root.toString()) || [], i: 0 }];
    while (stack.length) {
        const top = stack[stack.length - 1];
        if (top.i >= top.list.length) { stack.pop(); continue; }
        const r = top.list[top.i++];
        const k = r.nodeId.toString();
        if (listed.has(k)) continue;
        listed.add(k);
        if (r.nodeClass === opcua.NodeClass.Variable) {
            if (found.length >= MAX_COUNT) return { found, cut: k };
            found.push(r);
        }
        stack.push({ list: children.get(k) || [], i: 0 });
    }
    return { found, cut: null };
}

const INT32 = 5;  // the program's code of Int32: built-in type 6
const ENUMERATION = 29;

// The program's type code of each data type, by its node id's text: built-in types 1 to 15
// give 0 to 14; a type derived from one (Duration, UtcTime, LocaleId, Counter, a server's own)
// follows its chain of supertypes up to it; an enumeration is sent as Int32; anything else
// (structures, abstract types) gives -1. The chains of all types are followed together, a
// step at a time.
async function typeCodes(session, typeIds, batch) {
    const parent = new Map();  // type -> supertype (null: none)
    const builtIn = (id) => id.namespace === 0 && typeof id.value === "number"
        && ((id.value >= 1 && id.value <= 15) || id.value === ENUMERATION);
    let open = [];
    const want = (id) => {
        const key = id.toString();
        if (builtIn(id) || parent.has(key)) return;
        parent.set(key, undefined);
        open.push(id);
    };
    typeIds.forEach(want);
    while (open.length) {
        const lists = await browseLevel(session, open, batch, (nodeId) => ({
            nodeId, browseDirection: opcua.BrowseDirection.Inverse,
            referenceTypeId: "HasSubtype", includeSubtypes: false,
            nodeClassMask: opcua.NodeClassMask.DataType, resultMask: 0,
        }));
        const asked = open;
        open = [];
        asked.forEach((id, k) => {
            const up = lists[k].length ? lists[k][0].nodeId : null;
            parent.set(id.toString(), up);
            if (up) want(up);
        });
    }
    const codes = new Map();
    for (const id of typeIds) {
        let at = id;
        const path = new Set();
        while (at && !builtIn(at) && !path.has(at.toString())) {
            path.add(at.toString());
            at = parent.get(at.toString());
        }
        codes.set(id.toString(), !at || !builtIn(at) ? -1 : at.value === ENUMERATION ? INT32 : at.value - 1);
    }
    return codes;
}

async function readAttributes(session, refs) {
    // Two attributes per variable.
    const chunk = Math.max(1, Math.floor(await operationLimit(session, opcua.makeNodeId(
        opcua.VariableIds.Server_ServerCapabilities_OperationLimits_MaxNodesPerRead), 2000) / 2));
    const out = new Array(refs.length);
    const typeOf = new Array(refs.length);
    await inParallel(Math.ceil(refs.length / chunk), IN_FLIGHT, async (c) => {
        const first = c * chunk;
        const part = refs.slice(first, first + chunk);
        const nodes = [];
        for (const r of part) {
            nodes.push({ nodeId: r.nodeId, attributeId: opcua.AttributeIds.DataType });
            nodes.push({ nodeId: r.nodeId, attributeId: opcua.AttributeIds.AccessLevel });
        }
        const values = await session.read(nodes);
        part.forEach((r, k) => {
            const dt = values[2 * k].value && values[2 * k].value.value;
            const al = values[2 * k + 1].value && values[2 * k + 1].value.value;
            const v = identifierOf(r.nodeId);
            typeOf[first + k] = dt && dt.namespace !== undefined ? dt : null;
            v.accessLevel = (typeof al === "number" ? al : 0) & 3;
            v.displayName = r.displayName && r.displayName.text ? r.displayName.text : r.browseName.name || "";
            out[first + k] = v;
        });
    });
    const distinct = new Map();
    for (const t of typeOf) if (t) distinct.set(t.toString(), t);
    const batch = await operationLimit(session, opcua.makeNodeId(
        opcua.VariableIds.Server_ServerCapabilities_OperationLimits_MaxNodesPerBrowse), 500);
    const codes = await typeCodes(session, [...distinct.values()], batch);
    out.forEach((v, i) => { v.dataType = typeOf[i] ? codes.get(typeOf[i].toString()) : -1; });
    return out;
}

// The file that keeps the certificate trusted for an endpoint: the address with every byte
// outside letters, digits, "." and "-" written as "_" and two hex digits, so that no two
// addresses share a file.
function keptCertificateFile(pkiRoot, address) {
    let name = "";
    for (const b of Buffer.from(address, "utf8")) {
        const c = String.fromCharCode(b);
        name += /[A-Za-z0-9.-]/.test(c) ? c : "_" + b.toString(16).padStart(2, "0");
    }
    return path.join(pkiRoot, "servers", name + ".der");
}

function thumbprint(der) {
    return makeSHA1Thumbprint(der).toString("hex").toUpperCase();
}

// A certificate store that trusts a server's certificate on first use for its endpoint, keeps
// it, and refuses any other certificate at that endpoint later, whatever the store's own
// checks (dates, form) said. The store alone accepts every unknown certificate, so a server
// that changed its key, or one that took its place, would have been trusted silently.
function pinningCertificateManager(pkiRoot, address, onRefused) {
    const manager = new OPCUACertificateManager({ rootFolder: pkiRoot, automaticallyAcceptUnknownCertificate: true });
    const storeCheck = manager.checkCertificate.bind(manager);
    manager.checkCertificate = async (certificate) => {
        const offered = split_der(certificate)[0];
        const file = keptCertificateFile(pkiRoot, address);
        let kept = null;
        try {
            kept = fs.readFileSync(file);
        } catch (e) {
            if (e.code !== "ENOENT") throw e;
        }
        if (kept && !kept.equals(offered)) {
            onRefused(`The certificate of the OPC UA server ${address} has changed: the one trusted `
                + `before has thumbprint ${thumbprint(kept)}, the server now shows ${thumbprint(offered)}. `
                + `If the change is expected, delete ${file} to trust the new certificate.`);
            return opcua.StatusCodes.BadCertificateUntrusted;
        }
        const status = await storeCheck(certificate);
        if (!kept && status.isGood()) {
            fs.mkdirSync(path.dirname(file), { recursive: true });
            fs.writeFileSync(file + ".tmp", offered);
            fs.renameSync(file + ".tmp", file);
        }
        return status;
    };
    return manager;
}

async function main() {
    const req = JSON.parse((await readInput()).split("\n")[0] || "{}");
    const address = String(req.server_address || "");
    if (!address) return fail("No server address");
    const mode = MODES[req.security_type] ?? MODES[2];
    const policyIndex = Number.isInteger(req.security_policy) && req.security_policy >= 0 && req.security_policy <= 5 ? req.security_policy : 5;
    const policy = POLICIES[policyIndex];
    if (policy === null)
        return fail(`The security policy "${POLICY_NAMES[policyIndex]}" is no longer supported; choose another one`);
    const pkiRoot = process.env.OPCUA_PKI_DIR;
    const options = {
        applicationName: "ZFW OPC UA Browse",
        connectionStrategy: { maxRetry: 0, initialDelay: 100, maxDelay: 200 },
        securityMode: mode === opcua.MessageSecurityMode.None ? opcua.MessageSecurityMode.None : mode,
        securityPolicy: mode === opcua.MessageSecurityMode.None ? opcua.SecurityPolicy.None : policy,
        endpointMustExist: false,
        requestedSessionTimeout: 60000,
    };
    // Signing or encrypting authenticates the server only when its certificate is checked.
    if (mode !== opcua.MessageSecurityMode.None && !pkiRoot)
        return fail("No certificate store to check the server's certificate with");
    let refused = null;
    if (pkiRoot)
        options.clientCertificateManager = pinningCertificateManager(pkiRoot, address, (m) => { refused = m; });
    const client = opcua.OPCUAClient.create(options);
    client.on("backoff", () => {});
    try {
        await client.connect(address);
    } catch (e) {
        if (refused) return fail(refused);
        throw e;
    }
    if (refused) return fail(refused);
    let identity = { type: opcua.UserTokenType.Anonymous };
    if (req.user_pass_auth_flag === 1)
        identity = { type: opcua.UserTokenType.UserName, userName: String(req.username || ""), password: String(req.password || "") };
    else if (req.user_pass_auth_flag === 2)
        identity = { type: opcua.UserTokenType.Certificate, certificateData: convertPEMtoDER(String(req.cert || "")), privateKey: String(req.priv_key || "") };
    const session = await client.createSession(identity);
    const { found, cut } = await browseAll(session);
    const vars = await readAttributes(session, found);
    const lines = [JSON.stringify(cut === null ? { count: vars.length } : { count: vars.length, cut })];
    for (const v of vars) lines.push(JSON.stringify(v));
    await new Promise((resolve) => process.stdout.write(lines.join("\n") + "\n", resolve));
    try { await session.close(); await client.disconnect(); } catch (e) { /* the answer is out */ }
    process.exit(0);
}

main().catch((e) => fail(e && e.message ? e.message : e));
